# ManToHtml.cmake -- renders the manual page INPUT as HTML into OUTPUT with groff, for a
# platform without man (Windows). groff stamps the time of the build into the page; that
# line is left out, so the same page always gives the same bytes. Any warning fails.
# usage: cmake -DGROFF=... -DINPUT=... -DOUTPUT=... -P ManToHtml.cmake
execute_process(COMMAND ${GROFF} -man -Thtml -ww ${INPUT}
    OUTPUT_VARIABLE html ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff -Thtml ${INPUT}: ${status}\n${warnings}")
endif()
string(REGEX REPLACE "<!-- CreationDate: [^\n]*-->\n" "" html "${html}")
file(WRITE ${OUTPUT} "${html}")

# Compress.cmake -- gzip -9 -n INPUT into OUTPUT: no name or time inside, so the same
# file always gives the same bytes.
# usage: cmake -DGZIP=... -DINPUT=... -DOUTPUT=... -P Compress.cmake
execute_process(COMMAND ${GZIP} -9 -n -c ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${INPUT}: ${status}")
endif()

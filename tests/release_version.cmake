# release_version.cmake -- one release, named alike everywhere: the latest entry of NEWS
# is for the project's version, and every manual page built carries that version and
# that entry's date.
#
# usage: cmake -DNEWS=... -DVERSION=... -DPAGES="page;page..." -P release_version.cmake
file(STRINGS "${NEWS}" latest REGEX "^\\* Noteworthy changes in release " LIMIT_COUNT 1)
if(NOT latest MATCHES "release ([^ ]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)")
    message(FATAL_ERROR "NEWS has no dated release entry: '${latest}'")
endif()
set(news_version ${CMAKE_MATCH_1})
set(news_date ${CMAKE_MATCH_2})
if(NOT news_version STREQUAL VERSION)
    message(FATAL_ERROR "NEWS' latest entry is for ${news_version}, the project is ${VERSION}")
endif()
foreach(page IN LISTS PAGES)
    file(STRINGS "${page}" heading REGEX "^\\.TH " LIMIT_COUNT 1)
    string(FIND "${heading}" " ${news_date} \"monthly-payment ${VERSION}\" " at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${page} is headed '${heading}', not ${news_date} and ${VERSION}")
    endif()
endforeach()
message(STATUS "NEWS and the manual pages name ${VERSION} of ${news_date}")

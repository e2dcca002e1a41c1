# DebianChangelog.cmake -- turns NEWS into a Debian changelog, the form a native
# Debian package carries as /usr/share/doc/<package>/changelog.gz.
#
# usage: cmake -DNEWS=... -DOUTPUT=... -DPACKAGE=... -DMAINTAINER="Name <address>"
#              -P DebianChangelog.cmake
#
# NEWS has one entry for each release, newest first, each headed
#   * Noteworthy changes in release 1.1.0 (2026-12-16) [stable]
# and made of items that start with "** " and go on in lines indented by three spaces.

# The day of the week of a date, as RFC 5322 names it (Sakamoto's method).
function(weekday year month day result)
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    if(month LESS 3)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR number "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
    set(names Sun Mon Tue Wed Thu Fri Sat)
    list(GET names ${number} name)
    set(${result} ${name} PARENT_SCOPE)
endfunction()

set(heading "^\\* Noteworthy changes in release ([^ ]+) \\(([0-9]+)-([0-9]+)-([0-9]+)\\)")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(changelog "")
set(trailer "")
file(STRINGS "${NEWS}" lines)
# Debian wants each entry later than the one before it, and NEWS gives days only: of the
# releases of one day, the first is at midnight and each later one an hour after.
file(STRINGS "${NEWS}" headings REGEX "${heading}")
list(TRANSFORM headings REPLACE "${heading}.*" "\\2-\\3-\\4")  # their dates, newest first
foreach(line IN LISTS lines)
    if(line MATCHES "${heading}")
        set(version ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_2})
        set(month ${CMAKE_MATCH_3})
        set(day ${CMAKE_MATCH_4})
        list(POP_FRONT headings)
        set(same_day ${headings})  # the older releases of this day
        list(FILTER same_day INCLUDE REGEX "^${year}-${month}-${day}$")
        list(LENGTH same_day hour)
        if(hour LESS 10)
            set(hour 0${hour})
        endif()
        string(REGEX REPLACE "^0" "" month_number "${month}")
        string(REGEX REPLACE "^0" "" day_number "${day}")
        weekday(${year} ${month_number} ${day_number} name)
        math(EXPR month_index "${month_number} - 1")
        list(GET months ${month_index} month_name)
        string(APPEND changelog "${trailer}${PACKAGE} (${version}) unstable; urgency=medium\n\n")
        set(trailer "\n -- ${MAINTAINER}  ${name}, ${day} ${month_name} ${year} ${hour}:00:00 +0000\n\n")
    elseif(line MATCHES "^\\*\\* (.*)")
        string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^   (.*)")
        string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
    endif()
endforeach()
if(changelog STREQUAL "")
    message(FATAL_ERROR "${NEWS} has no release entry")
endif()
string(REGEX REPLACE "\n\n$" "\n" trailer "${trailer}")
file(WRITE "${OUTPUT}" "${changelog}${trailer}")

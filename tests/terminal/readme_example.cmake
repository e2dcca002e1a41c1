# readme_example.cmake -- the README's example session is what a user gets: its command
# is the program that the README's first command builds, and the screen after it is the
# one the terminal test finds in a real terminal.
#
# usage: cmake -DREADME=... -DSCREEN=purchase_payment.screen -P readme_example.cmake
file(READ "${README}" readme)
if(NOT readme MATCHES "\n## An example session\n\n```text\n\\$ ([^\n]*)\n([^`]*)```")
    message(FATAL_ERROR "the README has no example session")
endif()
set(command "${CMAKE_MATCH_1}")
set(session "${CMAKE_MATCH_2}")
if(NOT readme MATCHES "\n    cmake --preset release && cmake --build --preset release && ([^\n]*)\n")
    message(FATAL_ERROR "the README's first command is not the release build and run")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL command)
    message(FATAL_ERROR "the example runs ${command}, the first command ${CMAKE_MATCH_1}")
endif()
file(READ "${SCREEN}" screen)
if(NOT session STREQUAL screen)
    message(FATAL_ERROR "the example session differs from ${SCREEN}:\n${session}")
endif()
message(STATUS "the README's example is ${command} as a terminal shows it")

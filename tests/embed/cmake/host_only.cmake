# The embedding project's own CMake files bear the names of monthly_payment's
# (CompilerWarnings.cmake, Hardening.cmake ...), and sit on its CMAKE_MODULE_PATH. They are
# for the embedding project alone: included from anywhere else, they stop the configure.
if(NOT CMAKE_CURRENT_SOURCE_DIR STREQUAL CMAKE_SOURCE_DIR)
    message(FATAL_ERROR "${CMAKE_PARENT_LIST_FILE}, the embedding project's own, was "
                        "included by ${CMAKE_CURRENT_SOURCE_DIR}")
endif()

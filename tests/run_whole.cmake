# run_whole.cmake -- runs a test program whole, as one process, in a shuffled order and
# with standard input from the null device, as a developer runs a test binary: a test
# that depends on what another left in the process fails here, where CTest's one process
# a test would hide it.
#
#   cmake -DCOMMAND=<emulator...|program> -P run_whole.cmake
#
# COMMAND separates its words with "|", as a list's ";" would not survive add_test.
string(REPLACE "|" ";" command "${COMMAND}")
execute_process(COMMAND ${command} --gtest_shuffle
    INPUT_FILE /dev/null
    OUTPUT_VARIABLE output ERROR_VARIABLE output
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message("${output}")
    message(FATAL_ERROR "the test program, run whole, ended with status ${status}")
endif()
# The seed, so that a failure can be run again in the same order.
string(REGEX MATCH "with a seed of [0-9]+" seed "${output}")
message("passed whole (${seed})")

# test_list_follows_sources.cmake -- the wasm build makes a test of each TEST in the dialogue
# tests' sources when it is configured, so a change to one of them must make the next
# build configure again, or a new TEST stays out of ctest. Ninja says what makes it
# configure again: the inputs of build.ninja.
# usage: cmake -DNINJA=... -DBUILD=... -DSOURCES="source;source..." -P test_list_follows_sources.cmake
execute_process(COMMAND ${NINJA} -C ${BUILD} -t query build.ninja
    OUTPUT_VARIABLE query RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ninja -t query build.ninja: ${status}")
endif()
foreach(source IN LISTS SOURCES)
    string(FIND "${query}" "| ${source}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "a change to ${source} does not configure the build again")
    endif()
endforeach()
message(STATUS "a change to any of the dialogue tests' sources configures the build again")

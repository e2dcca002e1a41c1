# The embedding project's own CompilerWarnings.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/host_only.cmake)

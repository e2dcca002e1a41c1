# The embedding project's own Platform.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/host_only.cmake)

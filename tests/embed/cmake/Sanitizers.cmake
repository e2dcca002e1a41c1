# The embedding project's own Sanitizers.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/host_only.cmake)

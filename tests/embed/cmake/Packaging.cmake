# The embedding project's own Packaging.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/host_only.cmake)

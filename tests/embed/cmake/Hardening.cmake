# The embedding project's own Hardening.cmake.
include(${CMAKE_CURRENT_LIST_DIR}/host_only.cmake)

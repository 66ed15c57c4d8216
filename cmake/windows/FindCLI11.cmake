# CLI11 for the cross build: the host's header-only library, seen through a
# folder that holds only links to such libraries (CLI/ beside nlohmann/), so
# that the host's /usr/include (whose C library headers would hide mingw's)
# never reaches the compiler.
if(NOT TARGET CLI11::CLI11)
  set(root ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK /usr/include/CLI ${root}/CLI SYMBOLIC)
  add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${root})
endif()
set(CLI11_FOUND TRUE)

# nlohmann-json for the cross build: the host's header-only library, seen
# through a folder that holds only nlohmann/, so that the host's /usr/include
# (whose C library headers would hide mingw's) never reaches the compiler.
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(root ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK /usr/include/nlohmann ${root}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${root})
endif()
set(nlohmann_json_FOUND TRUE)

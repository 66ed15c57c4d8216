# nlohmann-json for the cross build: the host's header-only library
# (rackmoor_host_header_library, cmake/RackmoorWindows.cmake).
rackmoor_host_header_library(nlohmann_json::nlohmann_json nlohmann)
set(nlohmann_json_FOUND TRUE)

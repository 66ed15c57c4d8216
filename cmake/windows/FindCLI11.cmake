# CLI11 for the cross build: the host's header-only library
# (rackmoor_host_header_library, cmake/RackmoorWindows.cmake).
rackmoor_host_header_library(CLI11::CLI11 CLI)
set(CLI11_FOUND TRUE)

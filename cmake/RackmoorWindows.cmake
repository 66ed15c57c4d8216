# What the Windows build takes from the Linux host: GoogleTest built from
# Debian's sources with the cross compiler, and the headers of nlohmann-json
# and CLI11 (both header-only). None may bring the host's /usr/include onto the cross
# compiler's include path, where its C library headers would be found before
# mingw's.

if(RACKMOOR_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # It defines GTest::gtest and GTest::gtest_main itself.
endif()

# find_package(nlohmann_json) and find_package(CLI11) find
# cmake/windows/Findnlohmann_json.cmake and cmake/windows/FindCLI11.cmake.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows)

# Test programs are listed under Wine when ctest runs, not at build time, so
# building needs no Wine prefix.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

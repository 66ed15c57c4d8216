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

# A header-only library of the host for the cross build, as the IMPORTED
# target `target`: the host's /usr/include/<folder>, seen through a folder
# that holds only links to such folders, so that the host's /usr/include
# (whose C library headers would hide mingw's) never reaches the compiler.
function(rackmoor_host_header_library target folder)
  if(TARGET ${target})
    return()
  endif()
  set(root ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK /usr/include/${folder} ${root}/${folder} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${root})
endfunction()

# find_package(nlohmann_json) and find_package(CLI11) find
# cmake/windows/Findnlohmann_json.cmake and cmake/windows/FindCLI11.cmake.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows)

# Test programs are listed under Wine when ctest runs, not at build time, so
# building needs no Wine prefix.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# rackmoor_add_test_without_audio_driver(<name> SOURCE <file> DEPENDS <targets...> LABEL <label>)
# A test program run under Wine with none of Wine's audio drivers loaded:
# what a machine without sound gives DirectSound, whatever the host has.
function(rackmoor_add_test_without_audio_driver name)
  if(NOT RACKMOOR_TESTS OR NOT CMAKE_CROSSCOMPILING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SOURCE;LABEL" "DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCE})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main)
  rackmoor_set_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABEL}"
    ENVIRONMENT "WINEDLLOVERRIDES=mscoree,mshtml,winealsa.drv,winepulse.drv,wineoss.drv=")
endfunction()

enable_language(RC)

# rackmoor_windows_resources(<target> FILE <file name> DESCRIPTION <text> [ICON])
# Gives a program or library of the Windows build its version information
# and, with ICON, the game's icon (drawn by rackmoor-assets, so the target
# waits for the data step).
function(rackmoor_windows_resources target)
  cmake_parse_arguments(ARG "ICON" "FILE;DESCRIPTION" "" ${ARGN})
  set(RC_FILE ${ARG_FILE})
  get_filename_component(RC_NAME ${ARG_FILE} NAME_WE)
  set(RC_DESCRIPTION ${ARG_DESCRIPTION})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set(RC_FILETYPE VFT_DLL)
  else()
    set(RC_FILETYPE VFT_APP)
  endif()
  set(RC_ICON "")
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  if(ARG_ICON)
    set(icon ${CMAKE_BINARY_DIR}/icons/rackmoor.ico)
    set(RC_ICON "1 ICON \"${icon}\"")
    set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS ${icon})
    add_dependencies(${target} rackmoor_data)
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/resources.rc.in ${resources} @ONLY)
  target_sources(${target} PRIVATE ${resources})
endfunction()

# cmake -DCOMPILE_COMMANDS=<file> -DCLANG=<clang++> -DWORK=<folder> -DSOURCE_DIR=<folder> -P ClangSyntaxCheck.cmake
#
# Compiles the sources of a build's compile commands once more with clang,
# syntax only, with the build's own flags and warnings as errors: the fuzz
# preset builds with clang, which refuses things g++ accepts, and this check
# finds them in the normal test run. Only the sources the fuzz preset builds
# are checked: the tests, their helpers (testing/) and the benchmarks never
# meet clang. It writes a ninja file in WORK and runs ninja on it, so a later
# run checks only the sources whose inputs changed.

cmake_minimum_required(VERSION 3.25)

foreach(variable COMPILE_COMMANDS CLANG WORK SOURCE_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "ClangSyntaxCheck.cmake needs -D${variable}=...")
  endif()
endforeach()

find_program(NINJA ninja REQUIRED)
file(READ "${COMPILE_COMMANDS}" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")

set(rules "rule check\n  command = cd $dir && ${CLANG} -fsyntax-only -MD -MF $out.d -MT $out $flags $in && touch $out\n  depfile = $out.d\n  deps = gcc\n  description = clang $in\n\n")
set(checked "")
foreach(index RANGE ${last})
  string(JSON directory GET "${commands}" ${index} directory)
  string(JSON command GET "${commands}" ${index} command)
  string(JSON source GET "${commands}" ${index} file)
  file(RELATIVE_PATH relative "${SOURCE_DIR}" "${source}")
  if(source IN_LIST checked OR relative MATCHES "^(testing|bench)/|(^|/)tests/")
    continue()
  endif()
  list(APPEND checked "${source}")
  # The compiler's own words go: the program, its output and the source.
  separate_arguments(words UNIX_COMMAND "${command}")
  list(POP_FRONT words)
  set(flags "")
  set(skip FALSE)
  foreach(word IN LISTS words)
    if(skip)
      set(skip FALSE)
    elseif(word STREQUAL "-o")
      set(skip TRUE)
    elseif(NOT word STREQUAL "-c" AND NOT word STREQUAL source)
      # Quoted again for the shell (definitions hold quotes), then for ninja.
      string(REPLACE "'" "'\\''" word "${word}")
      string(REPLACE "$" "$$" word "${word}")
      string(APPEND flags " '${word}'")
    endif()
  endforeach()
  string(MAKE_C_IDENTIFIER "${source}" stamp)
  string(APPEND rules "build ${WORK}/${stamp}.ok: check ${source}\n  dir = ${directory}\n  flags =${flags}\n")
endforeach()

file(MAKE_DIRECTORY "${WORK}")
# Written only when it changes, so that ninja keeps what it checked before.
file(CONFIGURE OUTPUT "${WORK}/build.ninja" CONTENT "${rules}" @ONLY)
execute_process(COMMAND ${NINJA} -C "${WORK}" -k 0 RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "clang refuses a source the build compiles (above)")
endif()

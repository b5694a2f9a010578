# Helpers shared by every folder: our own warnings and sanitizers, one library
# per folder, one test program per test folder.

# Flags for code we own (third-party headers come in as system includes).
function(kivo_own_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # GCC 12's optimiser reports overlapping copies inside std::string that
  # cannot happen (a known false positive of -Wrestrict at -O2 and above).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

if(KIVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# Coverage for the fuzzer in every library; the fuzz programs add the fuzzer itself.
if(KIVO_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Headers that nearly every file of ours parses, precompiled: once for all the
# libraries and once for all the test programs (executables compile as
# position-independent executables, libraries as position-independent code).
# The first target of each kind makes the header; the others reuse it. The
# release preset goes without: at -O3, GCC 12 reads string moves inlined
# through the precompiled header as out of bounds (-Warray-bounds), and a
# release is built once, not on every change.
set(KIVO_COMMON_HEADERS <algorithm> <cmath> <functional> <map> <memory> <string> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp> [["engine/engine.h"]])
function(kivo_precompiled_headers target kind)
  get_property(first GLOBAL PROPERTY KIVO_PRECOMPILED_${kind})
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY KIVO_PRECOMPILED_${kind} ${target})
  endif()
endfunction()

# kivo_library(NAME SOURCES_DIR [DEPS ...] [EXCLUDE ...] [ONLY ...]): a static
# library of every .cpp in the folder (not recursing), or of the ONLY ones,
# with the repository root as include root.
function(kivo_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;ONLY" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(ARG_ONLY)
    list(TRANSFORM ARG_ONLY PREPEND "${dir}/")
    set(sources ${ARG_ONLY})
  endif()
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${dir}/${excluded}")
  endforeach()
  if(NOT sources)
    # A folder whose code has not been written yet still takes part in the graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  kivo_own_flags(${name})
  kivo_precompiled_headers(${name} LIBRARY ${KIVO_COMMON_HEADERS})
endfunction()

# kivo_test_program(NAME DIR [DEPS ...]): one GoogleTest program of every
# .cpp in DIR; each test case runs in its own process through CTest.
function(kivo_test_program name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  kivo_own_flags(${name})
  kivo_precompiled_headers(${name} TEST <gtest/gtest.h> <gmock/gmock.h> <filesystem> ${KIVO_COMMON_HEADERS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

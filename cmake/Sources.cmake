# Sources are collected per folder, so a new file needs no edit of a shared list.
function(brenvale_collect_sources out_var base_dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${base_dir}/*.cpp")
  set(${out_var} ${_sources} PARENT_SCOPE)
endfunction()

# The headers nearly every file of a target includes, compiled once per target: the JSON records (and
# the test framework for the test binaries) are most of each file's compile time. A precompiled header
# comes out different in every build tree, so ccache (shared by the clones, base_dir=/work) can reuse
# none of the files compiled with one: AUTO precompiles only when no ccache compiles (no launcher, or
# CCACHE_DISABLE set when the tree is configured, as CI measures a fresh clone), so a cached build
# compiles each file on its own and every clone reuses it. A CI run (CI set) builds one fresh tree
# that no cache holds, so it precompiles.
set(BRENVALE_PRECOMPILE AUTO CACHE STRING "Precompile the common headers of each target: AUTO, ON or OFF")
set_property(CACHE BRENVALE_PRECOMPILE PROPERTY STRINGS AUTO ON OFF)
set(BRENVALE_PCH ON)
if(BRENVALE_PRECOMPILE STREQUAL "OFF" OR (BRENVALE_PRECOMPILE STREQUAL "AUTO"
   AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND "$ENV{CCACHE_DISABLE}" STREQUAL ""
   AND "$ENV{CI}" STREQUAL ""))
  set(BRENVALE_PCH OFF)
endif()
function(brenvale_common_headers target)
  if(NOT BRENVALE_PCH)
    return()
  endif()
  set(_headers <string> <vector> <map> <memory> <functional> <optional> <nlohmann/json.hpp>)
  if("TESTS" IN_LIST ARGN)
    list(APPEND _headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${_headers})
endfunction()

# A target compiled for its syntax only (an object library nothing links: the clang build's tests,
# benchmarks and stand-in), each file checked once until its sources change.
function(brenvale_syntax_only target)
  target_compile_options(${target} PRIVATE -fsyntax-only)
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${CMAKE_SOURCE_DIR}/cmake/syntax-only.sh")
endfunction()

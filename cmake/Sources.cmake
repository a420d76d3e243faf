# Sources are collected per folder, so a new file needs no edit of a shared list.
function(brenvale_collect_sources out_var base_dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${base_dir}/*.cpp")
  set(${out_var} ${_sources} PARENT_SCOPE)
endfunction()

# The headers nearly every file of a target includes, compiled once per target: the JSON records (and
# the test framework for the test binaries) are most of each file's compile time.
option(BRENVALE_PCH "Precompile the common headers of each target" ON)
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

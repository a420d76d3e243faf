# Sources are collected per folder, so a new file needs no edit of a shared list.
function(brenvale_collect_sources out_var base_dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${base_dir}/*.cpp")
  set(${out_var} ${_sources} PARENT_SCOPE)
endfunction()

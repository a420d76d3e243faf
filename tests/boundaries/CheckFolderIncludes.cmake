# Fails when a folder of the client includes another subsystem's folder.
#   cmake -DROOT=<absolute path of src/client> -P CheckFolderIncludes.cmake
# A subsystem is any folder under the client that is not a shared layer, so a folder that does not
# exist yet counts by itself. Every folder may include its own files and the shared layers; a shared
# layer (and the files at the client's top) includes no subsystem at all, except that the start-up
# includes each subsystem's install header, <folder>/Install<Folder>.h, to call it from its one list.
# The server link is a shared layer that every folder sends through; it too reaches no screen folder.
# The popups are the kit every folder draws its own popup stencils on, and their table is one of the
# registries the start-up clears.
#
# Each include is resolved as the compiler does: a quoted one against the including file's folder
# first, then against the source root (the folder above the client); an angled one against the source
# root. A ".." in an include is refused outright (it compiles, and hides which folder is reached).
cmake_minimum_required(VERSION 3.25)
set(shared shell uikit player ports languages buildings link popups)

if(NOT ROOT OR NOT IS_ABSOLUTE "${ROOT}" OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "ROOT must name the client's source folder by its absolute path (ROOT=${ROOT})")
endif()
cmake_path(SET root NORMALIZE "${ROOT}/")  # the client's folder with its trailing slash
file(GLOB_RECURSE sources RELATIVE "${root}" "${root}*.h" "${root}*.cpp")
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no file of the client was read under ${ROOT}")
endif()

set(found "")
foreach(source IN LISTS sources)
  if(source MATCHES "^([^/]+)/")
    set(from "${CMAKE_MATCH_1}")
  else()
    set(from "")  # Globals.h, Services.h, Platform.h and their sources
  endif()
  cmake_path(GET source PARENT_PATH folder)
  file(STRINGS "${root}${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
      continue()
    endif()
    set(quote "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    if(header MATCHES "(^|/)\\.\\.(/|$)")
      string(APPEND found "  ${source} includes ${header} (\"..\" in an include)\n")
      continue()
    endif()
    # The file it reaches, relative to the client ("town/FarmClass.h"), or nothing outside the client.
    set(target "")
    if(quote STREQUAL "\"" AND EXISTS "${root}${folder}/${header}")
      cmake_path(SET target NORMALIZE "${folder}/${header}")
      if(folder STREQUAL "")
        cmake_path(SET target NORMALIZE "${header}")
      endif()
    elseif(header MATCHES "^client/(.+)$")
      cmake_path(SET target NORMALIZE "${CMAKE_MATCH_1}")
    else()
      continue()  # the engine's, a library's or the system's header
    endif()
    if(NOT target MATCHES "^([^/]+)/(.+)$")
      continue()  # a top file of the client: shared
    endif()
    set(to "${CMAKE_MATCH_1}")
    set(file "${CMAKE_MATCH_2}")
    if(to STREQUAL from OR to IN_LIST shared)
      continue()
    endif()
    if(source STREQUAL "shell/StartUp.cpp")
      string(SUBSTRING "${to}" 0 1 first)
      string(TOUPPER "${first}" first)
      string(SUBSTRING "${to}" 1 -1 rest)
      if(file STREQUAL "Install${first}${rest}.h")
        continue()
      endif()
    endif()
    string(APPEND found "  ${source} includes ${header} (client/${target})\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "a folder of the client reaches into another subsystem (use services() and ports/):\n${found}")
endif()
message(STATUS "${count} files of the client include only their own folder and the shared layers")

# Fails when a folder of the client includes another subsystem's folder.
#   cmake -DROOT=<src/client> -P CheckFolderIncludes.cmake
# A subsystem is any folder under the client that is not a shared layer, so a folder that does not
# exist yet counts by itself. Every folder may include its own files and the shared layers; a shared
# layer (and the files at the client's top) includes no subsystem at all, except that the start-up
# includes each subsystem's install header, <folder>/Install<Folder>.h, to call it from its one list.
# The server link is a shared layer that every folder sends through; it too reaches no screen folder.
cmake_minimum_required(VERSION 3.25)
set(shared shell uikit player ports languages buildings link)

if(NOT ROOT OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "ROOT must name the client's source folder")
endif()
file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
set(found "")
foreach(source IN LISTS sources)
  if(source MATCHES "^([^/]+)/")
    set(from "${CMAKE_MATCH_1}")
  else()
    set(from "")  # Globals.h, Services.h, Platform.h and their sources
  endif()
  file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]client/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" header "${line}")
    if(NOT header MATCHES "^client/([^/]+)/(.+)$")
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
    string(APPEND found "  ${source} includes ${header}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "a folder of the client reaches into another subsystem (use services() and ports/):\n${found}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files of the client include only their own folder and the shared layers")

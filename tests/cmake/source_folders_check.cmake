# One case of the build's source-folder checks, run with cmake -P on a
# scratch tree (SCRATCH) that holds src/a.cpp and src/extra/b.cpp:
#   missing   lists a folder that is not there;
#   unlisted  leaves src/extra out of the list;
#   listed    lists both folders, and finds both sources.
cmake_minimum_required(VERSION 3.20)
set(PROJECT_SOURCE_DIR ${SCRATCH})
set(CMAKE_CURRENT_SOURCE_DIR ${SCRATCH})
include(${SOURCE_FOLDERS})

file(REMOVE_RECURSE ${SCRATCH})
file(WRITE ${SCRATCH}/src/a.cpp "")
file(WRITE ${SCRATCH}/src/extra/b.cpp "")

if(CASE STREQUAL "missing")
  quill_sources(found src src/gone)
elseif(CASE STREQUAL "unlisted")
  quill_sources(found src)
  quill_no_unlisted_folders(src src)
elseif(CASE STREQUAL "listed")
  quill_sources(found src src/extra)
  quill_no_unlisted_folders(src src src/extra)
  list(LENGTH found count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "found ${count} sources instead of 2")
  endif()
  message(STATUS "both folders' sources found")
else()
  message(FATAL_ERROR "no case named ${CASE}")
endif()

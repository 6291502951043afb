# Source folders are listed by name in each CMakeLists, so that a folder
# that goes missing, or a new one nobody listed, stops the configure instead
# of leaving its sources out of the build.
#
#   quill_sources(<out> [PATTERN <glob>] <folder>...)
#
# sets <out> to the files of each folder (not of its subfolders) that match
# the pattern (default *.cpp). Folders are relative to the calling
# CMakeLists. A folder that is missing, or that has no matching file, is an
# error.
#
#   quill_no_unlisted_folders(<base> <folder>...)
#
# is an error when a folder at or below <base> holds C++ sources (*.cpp) and
# is not one of the listed folders.

# Globs are looked at again at each build, except under cmake -P (where the
# checks are tested), which has no build to look again.
if(CMAKE_SCRIPT_MODE_FILE)
  set(quill_glob_depends "")
else()
  set(quill_glob_depends CONFIGURE_DEPENDS)
endif()

function(quill_sources out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PATTERN" "")
  if(NOT arg_PATTERN)
    set(arg_PATTERN *.cpp)
  endif()
  set(sources "")
  foreach(folder ${arg_UNPARSED_ARGUMENTS})
    get_filename_component(dir ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${dir})
    if(NOT IS_DIRECTORY ${dir})
      message(FATAL_ERROR "${shown} is listed as a source folder but is missing")
    endif()
    file(GLOB found ${quill_glob_depends} ${dir}/${arg_PATTERN})
    if(NOT found)
      message(FATAL_ERROR "${shown} is listed as a source folder but has no ${arg_PATTERN}")
    endif()
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(quill_no_unlisted_folders base)
  get_filename_component(base_dir ${base} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(listed "")
  foreach(folder ${ARGN})
    get_filename_component(dir ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND listed ${dir})
  endforeach()
  file(GLOB_RECURSE all ${quill_glob_depends} ${base_dir}/*.cpp)
  foreach(file ${all})
    get_filename_component(dir ${file} DIRECTORY)
    if(NOT dir IN_LIST listed)
      file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${dir})
      message(FATAL_ERROR "${shown} holds sources but is not in its CMakeLists' list of folders")
    endif()
  endforeach()
endfunction()

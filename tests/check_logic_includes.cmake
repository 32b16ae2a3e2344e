# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a logic source breaks the layering:
# - no folder of the logic includes a Qt, QScintilla, curl or sodium header, nor ui/ or platform/;
# - core/ includes only core/;
# - a feature folder includes core/ and itself; an include of a folder beside it needs a note at the end
#   of its line, "// beside: <why>";
# - commands/ sits on top and may include core/, the feature folders and itself;
# - an include counts by the folder it lands in, "../" and <...> forms alike; none leaves the tree.
#   cmake -DSOURCE_DIR=<tree> -P check_logic_includes.cmake
cmake_policy(SET CMP0057 NEW)
set(features files edit html check net)
# The tree's own folders, which a <...> include may reach through the include path as well.
set(tree_folders core ${features} commands ui platform)
set(offenders)
foreach(dir core ${features} commands)
  if(dir STREQUAL "core")
    set(allowed core)
  elseif(dir STREQUAL "commands")
    set(allowed core ${features} commands)
  else()
    set(allowed core ${dir})
  endif()
  string(JOIN " " allowed_text ${allowed})
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
    get_filename_component(source_dir ${source} DIRECTORY)
    foreach(line ${includes})
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|Qsci/|qt|curl/|sodium)")
        list(APPEND offenders "${source}: ${line} (platform header)")
        continue()
      endif()
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(bracket ${CMAKE_MATCH_1})
      set(target ${CMAKE_MATCH_2})
      # The folder of the tree the include lands in, as the compiler finds it: "./" and "../" from the
      # source's own folder, everything else from the tree's root (the include path), ".." taken out.
      if(bracket STREQUAL "\"" AND target MATCHES "^\\.\\.?/")
        set(resolved "${source_dir}/${target}")
      else()
        set(resolved "${SOURCE_DIR}/${target}")
      endif()
      cmake_path(NORMAL_PATH resolved)
      file(RELATIVE_PATH in_tree ${SOURCE_DIR} ${resolved})
      if(in_tree MATCHES "^\\.\\./")
        list(APPEND offenders "${source}: ${line} (leaves the source tree)")
        continue()
      endif()
      if(NOT in_tree MATCHES "^([A-Za-z_]+)/")
        continue()  # a header beside the source, or a system header
      endif()
      set(folder ${CMAKE_MATCH_1})
      if(bracket STREQUAL "<" AND NOT folder IN_LIST tree_folders)
        continue()  # a system header in a folder of its own, e.g. <sys/stat.h>
      endif()
      if(NOT folder IN_LIST allowed AND NOT (dir IN_LIST features AND folder IN_LIST features
                                              AND line MATCHES "// beside: [^ ]"))
        list(APPEND offenders "${source}: ${line} (${dir}/ may include only ${allowed_text})")
      endif()
    endforeach()
  endforeach()
endforeach()
if(offenders)
  string(REPLACE ";" "\n" report "${offenders}")
  message(FATAL_ERROR "logic sources break the layering:\n${report}")
endif()

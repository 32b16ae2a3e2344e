# Fails when a logic source breaks the layering:
# - no folder of the logic includes a Qt, QScintilla, curl or sodium header, nor ui/ or platform/;
# - core/ includes only core/;
# - a feature folder includes core/ and itself; an include of a folder beside it needs a note at the end
#   of its line, "// beside: <why>";
# - commands/ sits on top and may include core/, the feature folders and itself.
#   cmake -DSOURCE_DIR=<tree> -P check_logic_includes.cmake
cmake_policy(SET CMP0057 NEW)
set(features files edit html check net)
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
    foreach(line ${includes})
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|Qsci/|qt|curl/|sodium)")
        list(APPEND offenders "${source}: ${line} (platform header)")
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z_]+)/")
        set(folder ${CMAKE_MATCH_1})
        if(NOT folder IN_LIST allowed AND NOT (dir IN_LIST features AND folder IN_LIST features
                                                AND line MATCHES "// beside: [^ ]"))
          list(APPEND offenders "${source}: ${line} (${dir}/ may include only ${allowed_text})")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(offenders)
  string(REPLACE ";" "\n" report "${offenders}")
  message(FATAL_ERROR "logic sources break the layering:\n${report}")
endif()

# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the layering check on small planted trees: each case is one source file with one include, and
# whether the check must pass or fail on it.
#   cmake -DCHECK=<check_logic_includes.cmake> -DWORK_DIR=<scratch folder> -P check_logic_includes_test.cmake
set(cases
  "core/planted.h|#include \"core/app.h\"|pass"
  "core/planted.h|#include \"files/file_commands.h\"|fail"
  "core/planted.cpp|#include \"commands/startup.h\"|fail"
  "core/planted.cpp|#include <QString>|fail"
  "core/planted.h|#include \"../files/file_commands.h\"|fail"
  "core/planted.h|#include <files/file_commands.h>|fail"
  "core/planted.h|#include \"core/../files/file_commands.h\"|fail"
  "core/planted.h|#include \"./../ui/frm_pad.h\"|fail"
  "core/planted.h|#include \"../core/app.h\"|pass"
  "core/planted.h|#include <core/app.h>|pass"
  "core/planted.h|#include \"../../outside.h\"|fail"
  "core/planted.cpp|#include <sys/stat.h>|pass"
  "core/planted.cpp|#include \"planted.h\"|pass"
  "files/planted.cpp|#include \"files/document_file.h\"|pass"
  "net/planted.cpp|#include \"files/file_commands.h\"|fail"
  "net/planted.cpp|#include \"files/file_commands.h\"  // beside: the upload saves first|pass"
  "edit/planted.cpp|#include \"ui/frm_pad.h\"  // beside: not a feature|fail"
  "html/planted.h|  #  include \"check/tag_check.h\"|fail"
  "check/planted.cpp|#include <curl/curl.h>|fail"
  "commands/planted.cpp|#include \"files/file_commands.h\"|pass"
  "commands/planted.cpp|#include \"platform/qt_text.h\"|fail"
  "commands/planted.cpp|#include <platform/qt_text.h>|fail"
  "net/planted.cpp|#include \"../files/file_commands.h\"  // beside: the upload saves first|pass"
)
set(failures)
set(number 0)
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 path)
  list(GET parts 1 line)
  list(GET parts 2 expected)
  math(EXPR number "${number} + 1")
  set(tree ${WORK_DIR}/case${number})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/${path} "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK} RESULT_VARIABLE result
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    set(outcome pass)
  elseif(output MATCHES "${path}")
    set(outcome fail)
  else()
    set(outcome "error: ${output}")
  endif()
  if(NOT outcome STREQUAL expected)
    list(APPEND failures "${path} with '${line}': expected ${expected}, got ${outcome}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
if(failures)
  string(REPLACE ";" "\n" report "${failures}")
  message(FATAL_ERROR "the layering check judged wrongly:\n${report}")
endif()

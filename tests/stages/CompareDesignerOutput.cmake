# Runs the designer into a scratch folder and compares its files byte for byte with stages/.
file(REMOVE_RECURSE "${OUT_DIR}")
execute_process(COMMAND "${DESIGNER}" "${OUT_DIR}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "stage_designer failed with ${rc}")
endif()

file(GLOB_RECURSE generated RELATIVE "${OUT_DIR}" "${OUT_DIR}/*")
file(GLOB committed RELATIVE "${STAGES_DIR}"
  "${STAGES_DIR}/normal/*" "${STAGES_DIR}/easy/*" "${STAGES_DIR}/hard/*" "${STAGES_DIR}/more_bricks/*"
  "${STAGES_DIR}/main_menu.txt")
list(SORT generated)
list(SORT committed)
list(LENGTH generated count)
if(NOT count EQUAL 433)
  message(FATAL_ERROR "the designer wrote ${count} files, expected 433")
endif()
set(only_generated ${generated})
list(REMOVE_ITEM only_generated ${committed})
set(only_committed ${committed})
list(REMOVE_ITEM only_committed ${generated})
if(only_generated OR only_committed)
  message(FATAL_ERROR "stage files missing from stages/: ${only_generated}\n"
    "stage files in stages/ the designer does not write: ${only_committed}")
endif()

set(differing "")
foreach(name IN LISTS generated)
  file(READ "${OUT_DIR}/${name}" fresh HEX)
  file(READ "${STAGES_DIR}/${name}" kept HEX)
  if(NOT fresh STREQUAL kept)
    list(APPEND differing "${name}")
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "committed stage files that differ from the designer's output: ${differing}\n"
    "Regenerate them with: stage_designer stages")
endif()

# Copies the stage files, breaks them in known places and expects stage_embed to refuse them,
# naming file, line and column, and to leave no output behind.
function(expect_rejection label expected)
  set(output "${WORK_DIR}/StageTables.cpp")
  file(REMOVE "${output}")
  execute_process(COMMAND "${EMBED}" "${WORK_DIR}/stages" "${output}"
    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${label}: stage_embed accepted the broken files")
  endif()
  foreach(pattern IN LISTS expected)
    if(NOT err MATCHES "${pattern}")
      message(FATAL_ERROR "${label}: expected a message matching '${pattern}', got:\n${err}")
    endif()
  endforeach()
  if(EXISTS "${output}")
    message(FATAL_ERROR "${label}: stage_embed wrote output despite the errors")
  endif()
endfunction()

function(fresh_copy)
  file(REMOVE_RECURSE "${WORK_DIR}")
  file(MAKE_DIRECTORY "${WORK_DIR}/stages")
  foreach(part normal easy hard more_bricks main_menu.txt)
    file(COPY "${STAGES_DIR}/${part}" DESTINATION "${WORK_DIR}/stages")
  endforeach()
endfunction()

# The untouched copy must pass, or the rejections below prove nothing.
fresh_copy()
execute_process(COMMAND "${EMBED}" "${WORK_DIR}/stages" "${WORK_DIR}/StageTables.cpp" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "stage_embed rejected the unchanged stage files")
endif()

# A foreign character on line 3, column 5.
file(READ "${WORK_DIR}/stages/easy/010.txt" text)
string(SUBSTRING "${text}" 0 96 head)
string(SUBSTRING "${text}" 97 -1 tail)
file(WRITE "${WORK_DIR}/stages/easy/010.txt" "${head}x${tail}")
# A fine-grid file one row short.
file(READ "${WORK_DIR}/stages/more_bricks/107.txt" text)
string(LENGTH "${text}" length)
math(EXPR keep "${length} - 92")
string(SUBSTRING "${text}" 0 ${keep} text)
file(WRITE "${WORK_DIR}/stages/more_bricks/107.txt" "${text}")
# A missing file.
file(REMOVE "${WORK_DIR}/stages/hard/044.txt")
expect_rejection("broken files"
  "easy/010\\.txt:3:5: error: 'x' is not a legend character"
  "more_bricks/107\\.txt:100:1: error: only 99 rows, expected 100"
  "hard/044\\.txt:1:1: error: stage file is missing")

# A row one cell short in the menu grid.
fresh_copy()
file(READ "${WORK_DIR}/stages/main_menu.txt" text)
string(SUBSTRING "${text}" 1 -1 text)
file(WRITE "${WORK_DIR}/stages/main_menu.txt" "${text}")
expect_rejection("short row" "main_menu\\.txt:1:45: error: row has 44 cells, expected 45")

# Fails when a file of a lower layer (engine, ads, game) includes a header of the simulator or
# of the programs. Run with -DSRC_DIR=<a src folder>.
if(NOT SRC_DIR)
  message(FATAL_ERROR "SRC_DIR is not set")
endif()
# A quoted or angled include that reaches sim/ or app/, straight from src/ or through ../ steps.
set(UPWARD_INCLUDE "#[ \t]*include[ \t]*[\"<](\\.\\.?/)*(src/)?(sim|app)/[^\">]*[\">]")

set(found "")
foreach(layer engine ads game)
  file(GLOB_RECURSE files ${SRC_DIR}/${layer}/*.h ${SRC_DIR}/${layer}/*.hpp ${SRC_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "${UPWARD_INCLUDE}")
    foreach(line ${lines})
      file(RELATIVE_PATH name ${SRC_DIR} ${file})
      string(STRIP "${line}" line)
      list(APPEND found "${name}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(found)
  list(JOIN found "\n  " report)
  message(FATAL_ERROR "The engine, the ads and the game must not include the simulator or the programs:\n  ${report}")
endif()
message(STATUS "No upward include under ${SRC_DIR}")

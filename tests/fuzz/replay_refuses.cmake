# Runs a replay program over a folder that must be refused: the run fails
# and its message names the folder.
#   cmake -DREPLAY=<program> -DFOLDER=<folder> -P replay_refuses.cmake
execute_process(COMMAND ${REPLAY} ${FOLDER} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "${REPLAY} passed over ${FOLDER}: ${out}")
endif()
string(FIND "${err}" "${FOLDER}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the refusal does not name ${FOLDER}: ${err}")
endif()

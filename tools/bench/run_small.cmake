# Runs korvane-bench once on a fresh --small database, so that it cannot rot.
# cmake -DBENCH=path/to/korvane-bench -DDIR=scratch/folder -P run_small.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${BENCH} --generate ${DIR}/small.sqlite --small RESULT_VARIABLE generated)
if(NOT generated EQUAL 0)
    message(FATAL_ERROR "korvane-bench --generate failed (${generated})")
endif()
execute_process(COMMAND ${BENCH} ${DIR}/small.sqlite --runs 1 RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
    message(FATAL_ERROR "korvane-bench failed (${ran})")
endif()
file(REMOVE_RECURSE ${DIR})

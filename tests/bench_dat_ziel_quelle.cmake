# dat-link with the MD file named as one of its sources through a symbolic
# link: refused with error 101 and exit code 1, the source as it was, no
# file added. Run as: cmake -DBENCH=... -DFIXTURES=... -DDIR=... -P this.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
file(COPY ${FIXTURES}/dat/a_blanks.dat ${FIXTURES}/dat/b_lf.dat DESTINATION ${DIR})
file(CREATE_LINK a_blanks.dat ${DIR}/ziel.md SYMBOLIC)
execute_process(COMMAND ${BENCH} --runs 1 dat-link ${DIR}/a_blanks.dat ${DIR}/b_lf.dat ${DIR}/ziel.md
                        --interval 5
                RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
message("${aus}${fehler}")
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "exit code ${rc}, expected 1")
endif()
if(NOT aus MATCHES "2 files; error 101;")
  message(FATAL_ERROR "error 101 not reported")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/a_blanks.dat ${FIXTURES}/dat/a_blanks.dat
                RESULT_VARIABLE anders)
if(NOT anders EQUAL 0)
  message(FATAL_ERROR "the source was changed")
endif()
file(GLOB namen RELATIVE ${DIR} LIST_DIRECTORIES true ${DIR}/* ${DIR}/.*)
list(SORT namen)
if(NOT namen STREQUAL "a_blanks.dat;b_lf.dat;ziel.md")
  message(FATAL_ERROR "files afterwards: ${namen}")
endif()

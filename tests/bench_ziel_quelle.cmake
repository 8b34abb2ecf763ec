# Runs one file form of regen_bench on copies of fixture files in a fresh
# directory and checks what a refused run must leave: exit code 1, the
# expected error in the output, every copy byte for byte as it was and no
# new file beside them (not even a temporary one).
#
#   cmake -DBENCH=<regen_bench> -DDIR=<scratch dir> [-DERWARTET=<regex>]
#         -P bench_ziel_quelle.cmake -- FORM ARG...
#
# An ARG "@QUELLE@<file>" is copied into DIR and stands for the copy; "@ZIEL@"
# stands for a symlink in DIR to the last of those copies. ERWARTET defaults
# to the error 101 (the target is a source).

if(NOT BENCH OR NOT DIR)
  message(FATAL_ERROR "BENCH and DIR must be set")
endif()
if(NOT DEFINED ERWARTET)
  set(ERWARTET "error 101([^0-9]|$)")
endif()

# The arguments after "--".
set(argumente)
set(danach FALSE)
math(EXPR letztes "${CMAKE_ARGC} - 1")
foreach(i RANGE ${letztes})
  if(danach)
    list(APPEND argumente "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(danach TRUE)
  endif()
endforeach()
if(NOT argumente)
  message(FATAL_ERROR "no form given after --")
endif()

file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

set(aufruf)
set(kopien)
set(mitZiel FALSE)
foreach(a IN LISTS argumente)
  if(a MATCHES "^@QUELLE@(.+)$")
    get_filename_component(name "${CMAKE_MATCH_1}" NAME)
    file(COPY_FILE "${CMAKE_MATCH_1}" "${DIR}/${name}")
    list(APPEND kopien "${name}")
    list(APPEND aufruf "${DIR}/${name}")
  elseif(a STREQUAL "@ZIEL@")
    set(mitZiel TRUE)
    list(APPEND aufruf "${DIR}/ziel.lnk")
  else()
    list(APPEND aufruf "${a}")
  endif()
endforeach()
if(mitZiel)
  list(GET kopien -1 verlinkt)
  file(CREATE_LINK "${verlinkt}" "${DIR}/ziel.lnk" SYMBOLIC)
endif()

foreach(k IN LISTS kopien)
  file(SHA256 "${DIR}/${k}" vorher_${k})
endforeach()
file(GLOB namenVorher LIST_DIRECTORIES true RELATIVE "${DIR}" "${DIR}/*")

execute_process(COMMAND "${BENCH}" --runs 1 ${aufruf}
                WORKING_DIRECTORY "${DIR}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
message("${aus}${fehler}")

set(maengel)
if(NOT rc STREQUAL "1")
  list(APPEND maengel "exit code ${rc}, expected 1")
endif()
if(NOT "${aus}" MATCHES "${ERWARTET}")
  list(APPEND maengel "the output does not show \"${ERWARTET}\"")
endif()
foreach(k IN LISTS kopien)
  file(SHA256 "${DIR}/${k}" nachher)
  if(NOT nachher STREQUAL vorher_${k})
    list(APPEND maengel "${k} was changed")
  endif()
endforeach()
if(mitZiel AND NOT IS_SYMLINK "${DIR}/ziel.lnk")
  list(APPEND maengel "the link ziel.lnk was replaced")
endif()
file(GLOB namenNachher LIST_DIRECTORIES true RELATIVE "${DIR}" "${DIR}/*")
if(NOT namenNachher STREQUAL namenVorher)
  list(JOIN namenVorher ", " vorher)
  list(JOIN namenNachher ", " nachher)
  list(APPEND maengel "files before: ${vorher}. After: ${nachher}")
endif()

if(maengel)
  list(JOIN maengel "\n  " text)
  list(JOIN argumente " " form)
  message(FATAL_ERROR "${form}:\n  ${text}")
endif()

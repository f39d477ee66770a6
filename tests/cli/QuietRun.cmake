# Runs daz-cli as a user's shell would, with no display and no XDG_RUNTIME_DIR, and fails when
# the command does not exit 0 or writes anything on standard error.
#   cmake -DCLI=<daz-cli> -DWORK=<folder> "-DARGS=<arg|arg|...>" -P QuietRun.cmake
string(REPLACE "|" ";" ARGS "${ARGS}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env
    --unset=XDG_RUNTIME_DIR --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
    "DAZ_SETTINGS_FILE=${WORK}/settings.ini"
    "${CLI}" ${ARGS}
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "daz-cli ${ARGS} exited ${status}:\n${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "daz-cli ${ARGS} succeeded but wrote on standard error:\n${err}")
endif()

# Makes the Debian package, unpacks it into a temporary root and runs the installed daz-cli from
# there: it must find the dataset installed beside it. The desktop entry and the icon must be in
# the package too.
#   cmake -DBUILD=<build dir> -DWORK=<folder> -P PackageRun.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config "${BUILD}/CPackConfig.cmake" -B "${WORK}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}\n${err}")
endif()
file(GLOB packages "${WORK}/*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${WORK}, found: ${packages}")
endif()
execute_process(COMMAND dpkg-deb -x ${packages} "${WORK}/root" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb could not unpack ${packages}")
endif()
foreach(file usr/bin/daz usr/bin/daz-cli usr/share/applications/daz.desktop
             usr/share/icons/hicolor/scalable/apps/daz.svg)
  if(NOT EXISTS "${WORK}/root/${file}")
    message(FATAL_ERROR "the package has no ${file}")
  endif()
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DAZ_HOME "DAZ_SETTINGS_FILE=${WORK}/settings.ini"
          "${WORK}/root/usr/bin/daz-cli" dataset info
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "${WORK}/root/usr/lib[^\n]*/daz/DAZ.DAT")
  message(FATAL_ERROR "the installed daz-cli did not read its own dataset (${status}):\n${out}\n${err}")
endif()

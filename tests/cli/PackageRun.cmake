# Makes the Debian package, unpacks it into a temporary root and runs the installed programs from
# there as a user who cannot write the program folder: its Depends must name every library the
# programs load (dpkg-shlibdeps) and it recommends 7zip; the desktop entry and the icon are in
# it; daz-cli rates a product and daz renders its window with the dataset copied to the user's
# own data folder (HOME is a scratch folder), and the program folder stays as it was installed.
# Prints "SKIPPED: ..." (the test's skip pattern) where dpkg-deb is missing.
#   cmake -DBUILD=<build dir> -DWORK=<folder> -P PackageRun.cmake
find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
  message("SKIPPED: dpkg-deb is not installed (apt-get install dpkg), so the package cannot be "
          "unpacked")
  return()
endif()
if(EXISTS "${WORK}")
  execute_process(COMMAND chmod -R u+w "${WORK}")
endif()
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

# What the package asks of the system.
foreach(field Depends Recommends)
  execute_process(COMMAND ${DPKG_DEB} -f ${packages} ${field} OUTPUT_VARIABLE ${field}
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
endforeach()
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(libraries libc6 libstdc\\+\\+6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6
                libqt6svg6 libqt6network6)
else()
  set(libraries libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6
                libqt6network6)
endif()
foreach(library ${libraries} fonts-liberation2)
  if(NOT Depends MATCHES "(^|, )${library}( |,|$)")
    message(FATAL_ERROR "the package's Depends has no ${library}: ${Depends}")
  endif()
endforeach()
if(NOT Recommends MATCHES "(^|, )7zip( |,|$)")
  message(FATAL_ERROR "the package does not recommend 7zip: '${Recommends}'")
endif()

execute_process(COMMAND ${DPKG_DEB} -x ${packages} "${WORK}/root" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb could not unpack ${packages}")
endif()
foreach(file usr/bin/daz usr/bin/daz-cli usr/share/applications/daz.desktop
             usr/share/icons/hicolor/scalable/apps/daz.svg)
  if(NOT EXISTS "${WORK}/root/${file}")
    message(FATAL_ERROR "the package has no ${file}")
  endif()
endforeach()
file(GLOB program "${WORK}/root/usr/lib*/daz")
if(NOT IS_DIRECTORY "${program}")
  message(FATAL_ERROR "the package has no program folder under usr/lib")
endif()

# Installed for every user: nobody may write the program folder (without any write permission
# bit the program takes it as read-only even when the test runs as root).
execute_process(COMMAND chmod -R a-w "${program}")
file(GLOB_RECURSE before LIST_DIRECTORIES true RELATIVE "${program}" "${program}/*")
set(home "${WORK}/home")
set(userFolder "${home}/.local/share/DAZ")
file(MAKE_DIRECTORY "${home}")
set(run ${CMAKE_COMMAND} -E env --unset=DAZ_HOME --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME
        "HOME=${home}" "DAZ_SETTINGS_FILE=${WORK}/settings.ini" QT_QPA_PLATFORM=offscreen
        "XDG_RUNTIME_DIR=${WORK}/runtime")
file(MAKE_DIRECTORY "${WORK}/runtime")
execute_process(COMMAND chmod 700 "${WORK}/runtime")

function(installed what)
  execute_process(COMMAND ${run} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status EQUAL 0)
    execute_process(COMMAND chmod -R u+w "${program}")
    message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

installed("daz-cli dataset info" "${WORK}/root/usr/bin/daz-cli" dataset info)
if(NOT out MATCHES "Dataset: ${userFolder}/DAZ.DAT" OR NOT out MATCHES "User data folder: ${userFolder}"
   OR NOT out MATCHES "Program folder: ${program}")
  message(FATAL_ERROR "the installed daz-cli did not use the user's data folder:\n${out}")
endif()
installed("daz-cli rate" "${WORK}/root/usr/bin/daz-cli" rate --type Casement --system "Ventra 70"
          --json)
if(NOT out MATCHES "\"rated\":true")
  message(FATAL_ERROR "daz-cli rate gave no rating:\n${out}")
endif()
# A drawing command goes through the front to the whole command line beside it.
installed("daz-cli label" "${WORK}/root/usr/bin/daz-cli" label --type Casement --system "Ventra 70"
          --out "${WORK}/label.png")
if(NOT EXISTS "${WORK}/label.png")
  message(FATAL_ERROR "daz-cli label wrote no picture")
endif()
installed("daz --screenshot" "${WORK}/root/usr/bin/daz" --screenshot "${WORK}/window.png")
if(NOT EXISTS "${WORK}/window.png")
  message(FATAL_ERROR "daz --screenshot wrote no picture")
endif()

file(GLOB_RECURSE after LIST_DIRECTORIES true RELATIVE "${program}" "${program}/*")
execute_process(COMMAND chmod -R u+w "${program}")
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the program folder changed:\nbefore: ${before}\nafter: ${after}")
endif()
foreach(file DAZ.DAT rules)
  if(NOT EXISTS "${userFolder}/${file}")
    message(FATAL_ERROR "the user's data folder has no ${file}")
  endif()
endforeach()

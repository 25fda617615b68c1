# Installs the build into a throw-away prefix and checks what a desktop needs of it: that the menu entry
# is valid, that its command is in the prefix's bin folder and starts from there, and that its icon lies
# where the icon theme looks for its name.
# usage: cmake -DBUILD=FOLDER -DPREFIX=FOLDER [-DPACKAGE_LIST=FILE] -P CheckInstall.cmake

include(${CMAKE_CURRENT_LIST_DIR}/OutsidePrograms.cmake)
outside_program(validate desktop-file-validate)
outside_program(objdump objdump)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                OUTPUT_QUIET ERROR_VARIABLE failure RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${failure}")
endif()

set(entry ${PREFIX}/share/applications/orvand.desktop)
if(NOT EXISTS ${entry})
  message(FATAL_ERROR "no desktop entry in ${PREFIX}/share/applications")
endif()
execute_process(COMMAND ${validate} ${entry} OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT complaints STREQUAL "")
  message(FATAL_ERROR "the desktop entry does not validate:\n${complaints}")
endif()

file(STRINGS ${entry} exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" command "${exec}")
set(program ${PREFIX}/bin/${command})
if(NOT EXISTS ${program})
  message(FATAL_ERROR "Exec=${command} is not in ${PREFIX}/bin")
endif()
# --version needs no display or database, yet the program must start from the prefix to answer it.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${program} --version
                OUTPUT_VARIABLE version ERROR_VARIABLE failure RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version MATCHES "^orvand [0-9]")
  message(FATAL_ERROR "${program} does not start: ${failure}${version}")
endif()
get_filename_component(folder ${program} REALPATH)
get_filename_component(folder ${folder} DIRECTORY)
foreach(library liborvand.so UlvenorAbout.so orvand-devices)
  if(NOT EXISTS ${folder}/${library})
    message(FATAL_ERROR "${library} is not beside the installed program in ${folder}")
  endif()
endforeach()
# The scanner and camera drivers are loaded by the device helper only, so that one that fails ends it alone.
foreach(binary orvand liborvand.so)
  execute_process(COMMAND ${objdump} -p ${folder}/${binary} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR headers MATCHES "NEEDED +lib(sane|gphoto2)")
    message(FATAL_ERROR "${binary} links the device drivers' libraries")
  endif()
endforeach()
# The device helper starts when a scanner is first needed and again after a driver fails, and Qt's GUI
# library, which it has no use for, would double the time that takes.
execute_process(COMMAND ${objdump} -p ${folder}/orvand-devices OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT headers MATCHES "NEEDED +libQt6Core" OR headers MATCHES "NEEDED +libQt6Gui")
  message(FATAL_ERROR "orvand-devices links Qt's GUI library, or its headers cannot be read")
endif()

file(STRINGS ${entry} icon REGEX "^Icon=")
string(REGEX REPLACE "^Icon=" "" icon "${icon}")
file(GLOB icons ${PREFIX}/share/icons/hicolor/*/apps/${icon}.svg ${PREFIX}/share/icons/hicolor/*/apps/${icon}.png)
if(NOT icons)
  message(FATAL_ERROR "Icon=${icon} is not in ${PREFIX}/share/icons/hicolor/<size>/apps")
endif()

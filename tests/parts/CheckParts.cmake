# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -P CheckParts.cmake
# Configures ironvale with the desktop's SDL2_ttf hidden: ON must stop with the reason, AUTO must
# configure and say what it skipped, OFF must configure without a word about it.
function(configure mode)
  file(REMOVE_RECURSE ${WORK_DIR}/${mode})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/${mode} -G ${GENERATOR} -DIRONVALE_TESTS=OFF
            -DIRONVALE_DESKTOP=${mode} -DIRONVALE_ANDROID=OFF -DCMAKE_DISABLE_FIND_PACKAGE_SDL2_ttf=ON
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE ${WORK_DIR}/${mode})
  set(status ${status} PARENT_SCOPE)
  set(said "${out}${err}" PARENT_SCOPE)
endfunction()

configure(ON)
if(status EQUAL 0 OR NOT said MATCHES "IRONVALE_DESKTOP is ON, but" OR NOT said MATCHES "libsdl2-ttf-dev")
  message(FATAL_ERROR "IRONVALE_DESKTOP=ON with SDL2_ttf missing did not fail naming it (${status}):\n${said}")
endif()
configure(AUTO)
if(NOT status EQUAL 0 OR NOT said MATCHES "Skipped: [^\n]*libsdl2-ttf-dev")
  message(FATAL_ERROR "IRONVALE_DESKTOP=AUTO with SDL2_ttf missing did not skip it with a note (${status}):\n${said}")
endif()
configure(OFF)
if(NOT status EQUAL 0 OR said MATCHES "libsdl2-ttf-dev")
  message(FATAL_ERROR "IRONVALE_DESKTOP=OFF did not leave the desktop out quietly (${status}):\n${said}")
endif()

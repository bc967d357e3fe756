# cmake -DBUILD_DIR=... -DWORK_DIR=... -DCONSUMER_DIR=... -DBUILD_TYPE=... -DCXX_COMPILER=...
#       -DGENERATOR=... [-DTOOLCHAIN=... -DEMULATOR=...] -P InstallAndConsume.cmake
# Installs the build into WORK_DIR/prefix, builds the consumer against it and runs it. A cross
# build's consumer is built with the same toolchain file and run under its emulator.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

run("installing" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --config ${BUILD_TYPE})
foreach(installed lib/cmake/ironvale/ironvaleConfig.cmake include/engine/Director.h include/ironvale/app/GameApplication.h)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "the install lacks ${installed}")
  endif()
endforeach()
set(toolchain "")
if(TOOLCHAIN)
  set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
# Only the prefix: nothing of the source or build tree may be needed.
run("configuring the consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/consumer -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_PREFIX_PATH=${prefix}
    ${toolchain})
run("building the consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run("running the consumer" ${EMULATOR} ${WORK_DIR}/consumer/consumer)
if(NOT last_output MATCHES "holding GameScene")
  message(FATAL_ERROR "the consumer did not reach the forge:\n${last_output}")
endif()
message(STATUS "${last_output}")

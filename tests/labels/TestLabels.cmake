# test_listing(OUT): the `ctest --show-only=json-v1` listing of the tests in BUILD_DIR into OUT;
# stops the script when ctest cannot list them.
function(test_listing out)
  execute_process(COMMAND ${CTEST} --show-only=json-v1 WORKING_DIRECTORY ${BUILD_DIR}
                  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest could not list the tests")
  endif()
  set(${out} "${listing}" PARENT_SCOPE)
endfunction()

# test_labels(LISTING INDEX OUT): the labels of test INDEX of a `ctest --show-only=json-v1` listing
# into OUT, a list; OUT is empty when the test has none.
function(test_labels listing index out)
  set(labels "")
  string(JSON properties ERROR_VARIABLE no_properties GET "${listing}" tests ${index} properties)
  if(NOT no_properties)
    string(JSON property_count LENGTH "${properties}")
    math(EXPR last_property "${property_count} - 1")
    foreach(p RANGE ${last_property})
      string(JSON property_name GET "${properties}" ${p} name)
      if(property_name STREQUAL "LABELS")
        string(JSON value_count LENGTH "${properties}" ${p} value)
        math(EXPR last_value "${value_count} - 1")
        foreach(v RANGE ${last_value})
          string(JSON label GET "${properties}" ${p} value ${v})
          list(APPEND labels ${label})
        endforeach()
      endif()
    endforeach()
  endif()
  set(${out} "${labels}" PARENT_SCOPE)
endfunction()

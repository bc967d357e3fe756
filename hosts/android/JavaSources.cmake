# The Java sources are written in the package com.ironvale.game with the host activity named
# IronvaleActivity, so that they compile as they are. A build for another IRONVALE_HOST_CLASS gets
# copies with that package and that class name; the native side follows the same setting.
set(IRONVALE_JAVA_WRITTEN_PACKAGE "com.ironvale.game")
set(IRONVALE_JAVA_WRITTEN_ACTIVITY "IronvaleActivity")

# Copies every .java file under source_root (laid out in the written package) to output_root, laid
# out in the configured package; the list of copies goes to out_var. The build configures again
# whenever a source changes.
function(ironvale_configure_java source_root output_root out_var)
  get_filename_component(package_path ${IRONVALE_HOST_CLASS} DIRECTORY)
  get_filename_component(activity ${IRONVALE_HOST_CLASS} NAME)
  string(REPLACE "/" "." package ${package_path})
  string(REPLACE "." "/" written_path ${IRONVALE_JAVA_WRITTEN_PACKAGE})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_root}/*.java)
  set(outputs)
  foreach(source ${sources})
    get_filename_component(folder ${source} DIRECTORY)
    if(NOT folder STREQUAL "${source_root}/${written_path}")
      message(FATAL_ERROR "${source}: the Java sources live in ${written_path}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    get_filename_component(name ${source} NAME)
    string(REPLACE ${IRONVALE_JAVA_WRITTEN_ACTIVITY} ${activity} name ${name})
    file(READ ${source} text)
    string(REPLACE "${IRONVALE_JAVA_WRITTEN_PACKAGE}" "${package}" text "${text}")
    string(REPLACE "${IRONVALE_JAVA_WRITTEN_ACTIVITY}" "${activity}" text "${text}")
    set(output ${output_root}/${package_path}/${name})
    # Rewritten only when it changes, so that an unchanged copy compiles no Java again.
    set(old "")
    if(EXISTS ${output})
      file(READ ${output} old)
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${output} "${text}")
    endif()
    list(APPEND outputs ${output})
  endforeach()
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()

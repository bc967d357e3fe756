# The Java sources are written in the package com.ironvale.game with the host activity named
# IronvaleActivity, so that they compile as they are. A build for another IRONVALE_HOST_CLASS gets
# copies with that package and that class name; the native side follows the same setting.
set(IRONVALE_JAVA_WRITTEN_PACKAGE "com.ironvale.game")
set(IRONVALE_JAVA_WRITTEN_ACTIVITY "IronvaleActivity")

# Copies every .java file (and the shrinker's rules, .pro) under source_root to output_root: the
# files of the written package go to the configured package's folder, any other file keeps its
# folder (its references to the host's classes are rewritten all the same). The list of copies
# goes to out_var. The build configures again whenever a source changes.
function(ironvale_configure_java source_root output_root out_var)
  get_filename_component(package_path ${IRONVALE_HOST_CLASS} DIRECTORY)
  get_filename_component(activity ${IRONVALE_HOST_CLASS} NAME)
  string(REPLACE "/" "." package ${package_path})
  string(REPLACE "." "/" written_path ${IRONVALE_JAVA_WRITTEN_PACKAGE})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${source_root} ${source_root}/*.java ${source_root}/*.pro)
  set(outputs)
  foreach(source ${sources})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source_root}/${source})
    get_filename_component(folder ${source} DIRECTORY)
    get_filename_component(name ${source} NAME)
    if(folder STREQUAL written_path)
      set(folder ${package_path})
      string(REPLACE ${IRONVALE_JAVA_WRITTEN_ACTIVITY} ${activity} name ${name})
    endif()
    file(READ ${source_root}/${source} text)
    string(REPLACE "${IRONVALE_JAVA_WRITTEN_PACKAGE}" "${package}" text "${text}")
    string(REPLACE "${IRONVALE_JAVA_WRITTEN_ACTIVITY}" "${activity}" text "${text}")
    set(output ${output_root}/${folder}/${name})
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

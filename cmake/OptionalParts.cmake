# The parts of the build that need packages a machine may lack. Each part's option is
#   AUTO  built when its packages are found, otherwise skipped with a note (the default),
#   ON    required: a missing package stops the configuration with the reason,
#   OFF   not built.
# The test command sets every part ON, so that a machine missing a package fails loudly instead of
# quietly testing less.

function(ironvale_part_option name help)
  set(${name} AUTO CACHE STRING "${help}: AUTO, ON or OFF")
  set_property(CACHE ${name} PROPERTY STRINGS AUTO ON OFF)
  string(TOUPPER "${${name}}" value)
  if(value MATCHES "^(TRUE|YES|Y|1)$")
    set(value ON)
  elseif(value MATCHES "^(FALSE|NO|N|0)$")
    set(value OFF)
  endif()
  if(NOT value MATCHES "^(AUTO|ON|OFF)$")
    message(FATAL_ERROR "${name} must be AUTO, ON or OFF, not '${${name}}'")
  endif()
  set(${name}_MODE ${value} CACHE INTERNAL "")
endfunction()

ironvale_part_option(IRONVALE_DESKTOP "The desktop program and its placeholder pictures and sounds")
ironvale_part_option(IRONVALE_ANDROID "The Android host library and its tests in a real JVM")
ironvale_part_option(IRONVALE_WINDOW_TESTS "The tests that draw: off-screen through EGL and in an Xvfb window")

# In a folder's CMakeLists.txt, before anything of the parts named (one or a list): leaves the
# folder when every one of them is OFF.
macro(ironvale_part_wanted names)
  set(_ironvale_wanted FALSE)
  foreach(_ironvale_part ${names})
    if(NOT ${_ironvale_part}_MODE STREQUAL "OFF")
      set(_ironvale_wanted TRUE)
    endif()
  endforeach()
  if(NOT _ironvale_wanted)
    return()
  endif()
endmacro()

# Where the parts named cannot be built for want of REASON: stops the configuration when one of
# them is required, otherwise notes it and leaves the folder.
macro(ironvale_part_missing names reason)
  foreach(_ironvale_part ${names})
    if(${_ironvale_part}_MODE STREQUAL "ON")
      message(FATAL_ERROR "${_ironvale_part} is ON, but ${reason}")
    endif()
  endforeach()
  message(STATUS "Skipped: ${reason}")
  return()
endmacro()

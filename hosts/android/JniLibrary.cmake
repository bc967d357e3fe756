# ironvale_jni_library(TARGET): link options for a shared library that a VM loads.
#
# Every symbol it needs must be in it or in the system's libraries, found at link time rather than
# when a phone loads it (--no-undefined). Under a sanitizer, the sanitizer's runtime comes with the
# process (the JVM tests preload it); GCC links its shared runtime by default, Clang only when
# asked (-shared-libsan).
function(ironvale_jni_library target)
  if(IRONVALE_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_link_options(${target} PRIVATE -shared-libsan)
  endif()
  target_link_options(${target} PRIVATE LINKER:--no-undefined)
  # Android 15 devices may use 16 KB pages; a library aligned for 4 KB ones does not load there.
  # NDK r28 aligns so by default, older ones and other compilers need the flag.
  if(ANDROID)
    target_link_options(${target} PRIVATE LINKER:-z,max-page-size=16384)
  endif()
endfunction()

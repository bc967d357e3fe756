# Runs one JVM test program and judges it: java with the VM's JNI checks on, the library folders
# on the library path, a fresh work folder (ironvale.workdir), and the test's classes in a class
# loader of their own (LAUNCHER holds the launcher that makes it). The test fails when java exits
# with anything but 0, when the VM reports a misuse of JNI or an uncaught exception, or when the
# output lacks the line EXPECT (a regular expression) asks for.
#
#   cmake -DJAVA=... -DLAUNCHER=... -DCLASSPATH=... -DLIBRARY_PATH=... -DMAIN=... -DWORKDIR=...
#         [-DEXPECT=regex] [-DPRELOAD=sanitizer runtime] [-DASSETS=generated assets] -P RunJvmTest.cmake
foreach(required JAVA LAUNCHER CLASSPATH LIBRARY_PATH MAIN WORKDIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "RunJvmTest.cmake needs -D${required}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})

if(PRELOAD)
  # The library is built with a sanitizer whose runtime must come first in the process; the VM's
  # own use of SIGSEGV (null checks, safepoints) is its business, and its memory is not ours to
  # check for leaks.
  set(ENV{LD_PRELOAD} ${PRELOAD})
  set(ENV{ASAN_OPTIONS} "detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:abort_on_error=0:$ENV{ASAN_OPTIONS}")
  set(ENV{UBSAN_OPTIONS} "print_stacktrace=1:halt_on_error=1:$ENV{UBSAN_OPTIONS}")
  set(ENV{TSAN_OPTIONS} "handle_segv=0:report_signal_unsafe=0:halt_on_error=1:suppressions=${CMAKE_CURRENT_LIST_DIR}/tsan-jvm.supp:$ENV{TSAN_OPTIONS}")
endif()

execute_process(
  COMMAND ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_PATH} -Dironvale.workdir=${WORKDIR} -Dironvale.assets=${ASSETS}
          -cp ${LAUNCHER} ironvale.jvmlaunch.IsolatedLauncher ${CLASSPATH} ${MAIN}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message("${output}")

if(NOT status EQUAL 0)
  message(FATAL_ERROR "${MAIN} exited with ${status}")
endif()
foreach(misuse "WARNING in native method" "FATAL ERROR in native method" "Exception in thread"
               "WARNING: JNI local refs" "ERROR: AddressSanitizer" "runtime error:" "WARNING: ThreadSanitizer")
  string(FIND "${output}" "${misuse}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${MAIN}: the output reports \"${misuse}\"")
  endif()
endforeach()
if(EXPECT AND NOT output MATCHES "${EXPECT}")
  message(FATAL_ERROR "${MAIN}: no line matches \"${EXPECT}\"")
endif()

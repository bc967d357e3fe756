# cmake -DAAPT=... -DFRAMEWORK=framework-res.apk -DAPP=android/app -DASSETS=build/assets -DWORK_DIR=...
#       -P CheckPackaging.cmake
# Packages the app's manifest, resources and the generated assets with aapt against the
# framework's resources, as the Gradle plugin would (first holding build.gradle to the store's
# rules: API 36, versionCode and signing from the user's properties), and reads back from the APK what a phone
# reads: the launcher activity is the host class the library calls, upright, OpenGL ES 2 is
# required, no permission is asked for, the name is there in the three languages, and the sounds
# are stored uncompressed (the audio player opens them as file descriptors).
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run out_var)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed (${status}):\n${out}\n${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

function(expect text regex what)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${what}: no match for ${regex} in\n${text}")
  endif()
endfunction()

# The Gradle file names the package (namespace) and the host class the library is built for.
file(READ ${APP}/build.gradle gradle)
if(NOT gradle MATCHES "namespace '([A-Za-z0-9_.]+)'")
  message(FATAL_ERROR "build.gradle names no namespace")
endif()
set(package ${CMAKE_MATCH_1})
if(NOT gradle MATCHES "def hostClass = '([A-Za-z0-9_/]+)'")
  message(FATAL_ERROR "build.gradle names no hostClass")
endif()
string(REPLACE "/" "." host_class ${CMAKE_MATCH_1})

# The store's rules as the Gradle file meets them: Android 16 compiled against and targeted, the
# versionCode and the release's signing from the user's properties, none of which the project holds.
foreach(rule "compileSdk 36\n" "targetSdk 36\n" "versionCode Integer.parseInt\\(\\(project.findProperty\\('ironvale.versionCode'\\)"
             "storePassword project.property\\('ironvale.storePassword'\\)" "signingConfig signingConfigs.release")
  expect("${gradle}" "${rule}" "build.gradle")
endforeach()
file(READ ${APP}/../gradle.properties project_properties)
if(project_properties MATCHES "\n[ \t]*ironvale\\.(store|key)[A-Za-z]*[ \t]*=")
  message(FATAL_ERROR "android/gradle.properties holds release signing: it belongs in ~/.gradle/gradle.properties")
endif()

# The manifest merger writes the namespace into the manifest as its package.
file(READ ${APP}/src/main/AndroidManifest.xml manifest)
if(manifest MATCHES "<manifest[^>]*package=")
  message(FATAL_ERROR "the manifest names a package: the Gradle plugin takes it from the namespace")
endif()
string(REPLACE "<manifest " "<manifest package=\"${package}\" " manifest "${manifest}")

# Debian's aapt knows the framework of Android 10, and none of the attributes newer than it: those
# are read here from the text, their resources checked, and left out of what aapt packages.
foreach(newer "dataExtractionRules=\"@xml/data_extraction_rules\"" "enableOnBackInvokedCallback=\"true\"")
  if(NOT manifest MATCHES "<application[^>]*android:${newer}")
    message(FATAL_ERROR "the application sets no android:${newer}")
  endif()
  string(REPLACE "android:${newer}" "" manifest "${manifest}")
endforeach()
file(READ ${APP}/src/main/res/xml/data_extraction_rules.xml rules)
foreach(section cloud-backup device-transfer)
  expect("${rules}" "<${section}>[^<]*<include domain=\"file\" path=\"ironvale.db\" />" "the save in ${section}")
endforeach()
file(WRITE ${WORK_DIR}/AndroidManifest.xml "${manifest}")

set(apk ${WORK_DIR}/app.apk)
run(packaged ${AAPT} package -f -M ${WORK_DIR}/AndroidManifest.xml -S ${APP}/src/main/res -A ${ASSETS}
    -I ${FRAMEWORK} --min-sdk-version 24 -F ${apk})

run(badging ${AAPT} dump badging ${apk})
expect("${badging}" "package: name='${package}'" "the package")
string(REPLACE "." "\\." host_class_regex ${host_class})
expect("${badging}" "launchable-activity: name='${host_class_regex}'" "the launcher is the host class the library calls")
expect("${badging}" "uses-gl-es: '0x20000'" "OpenGL ES 2")
expect("${badging}" "application-label:'ironvale'" "the English name, as the title, the window and the page write it")
expect("${badging}" "application-label-ko:'아이언베일'" "the Korean name")
expect("${badging}" "application-label-ja:'アイアンベイル'" "the Japanese name")
expect("${badging}" "application: label='[^']+' icon='res/[^']+'" "the launcher icon")
if(badging MATCHES "uses-permission")
  message(FATAL_ERROR "the game needs no permission, but the manifest asks for one:\n${badging}")
endif()

# The manifest as compiled: portrait is 1, required true is 0xffffffff.
run(tree ${AAPT} dump xmltree ${apk} AndroidManifest.xml)
expect("${tree}" "E: uses-feature[^\n]*\n[^\n]*android:glEsVersion[^\n]*=\\(type 0x11\\)0x20000\n[^\n]*android:required[^\n]*=\\(type 0x12\\)0xffffffff"
       "OpenGL ES 2, required")
expect("${tree}" "E: activity[^\n]*\n([^\n]*A: [^\n]*\n)*[^\n]*android:screenOrientation[^\n]*=\\(type 0x10\\)0x1\n"
       "the activity is upright")
# The store files a game under games: appCategory 0 is "game".
expect("${tree}" "E: application[^\n]*\n([^\n]*A: [^\n]*\n)*[^\n]*android:appCategory[^\n]*=\\(type 0x10\\)0x0\n"
       "the app is a game")
expect("${tree}" "E: application[^\n]*\n([^\n]*A: [^\n]*\n)*[^\n]*android:fullBackupContent[^\n]*=@0x7f"
       "the backup rules before Android 12")
# Folding, a resize, a density or a dark-mode switch keep the activity (its audio and its game):
# the bits of orientation, keyboardHidden, screenLayout, uiMode, screenSize, smallestScreenSize
# and density.
if(NOT tree MATCHES "android:configChanges[^\n]*=\\(type 0x11\\)0x([0-9a-f]+)")
  message(FATAL_ERROR "the activity keeps no configuration change:\n${tree}")
endif()
math(EXPR changes "0x${CMAKE_MATCH_1}")
foreach(bit 0x80 0x20 0x100 0x200 0x400 0x800 0x1000)
  math(EXPR kept "${changes} & ${bit}")
  if(kept EQUAL 0)
    message(FATAL_ERROR "the activity is made again on the change of bit ${bit} (configChanges 0x${CMAKE_MATCH_1})")
  endif()
endforeach()

# Every generated file is in the APK's assets, and every sound is stored as it is.
run(listing ${AAPT} list -v ${apk})
string(REGEX MATCHALL "[^\n]+ assets/[^\n]+" entries "${listing}")
foreach(entry ${entries})
  if(entry MATCHES "^ *[0-9]+ +([A-Za-z]+) .* assets/(.+)$")
    set("method_${CMAKE_MATCH_2}" ${CMAKE_MATCH_1})
  endif()
endforeach()
file(GLOB_RECURSE generated RELATIVE ${ASSETS} ${ASSETS}/*)
list(FILTER generated EXCLUDE REGEX "(^|/)\\.")
list(LENGTH generated generated_count)
if(generated_count EQUAL 0)
  message(FATAL_ERROR "no generated assets in ${ASSETS}")
endif()
set(sounds 0)
foreach(name ${generated})
  if(NOT DEFINED "method_${name}")
    message(FATAL_ERROR "the APK lacks assets/${name}")
  endif()
  if(name MATCHES "\\.mp3$")
    math(EXPR sounds "${sounds} + 1")
    if(NOT "${method_${name}}" STREQUAL "Stored")
      message(FATAL_ERROR "assets/${name} is compressed (${method_${name}}): the audio player cannot open it")
    endif()
  endif()
endforeach()
if(sounds EQUAL 0)
  message(FATAL_ERROR "no sound among the generated assets")
endif()
message(STATUS "${package}: ${host_class}, ${generated_count} assets (${sounds} sounds stored)")

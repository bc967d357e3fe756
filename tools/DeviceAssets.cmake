# The pictures and sounds in a build for an Android device, which cannot run the generator it
# would compile. They come, into build/assets, from one of:
#   IRONVALE_ASSETGEN        the generator built for the build machine (a desktop build's
#                            tools/ironvale-assetgen), run with the build machine's fonts;
#   IRONVALE_ASSET_ARCHIVE   the archive scripts/android-assets.sh writes, unpacked.
# Neither given: the build makes the library alone, and the app project packages the archive.
set(IRONVALE_ASSETGEN "" CACHE FILEPATH "The asset generator built for the build machine (tools/ironvale-assetgen)")
set(IRONVALE_ASSET_ARCHIVE "" CACHE FILEPATH "The archive of generated pictures and sounds (scripts/android-assets.sh)")
set(manifest ${PROJECT_SOURCE_DIR}/assets/manifest.tsv)
set(weapons ${PROJECT_SOURCE_DIR}/assets/weapons.tsv)
set(stamp ${IRONVALE_ASSET_DIR}/.generated)

if(IRONVALE_ASSETGEN)
  # The fonts are the build machine's, never the device's.
  find_file(IRONVALE_FONT_LATIN_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH)
  find_file(IRONVALE_FONT_LATIN DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH)
  find_file(IRONVALE_FONT_CJK_BOLD NotoSansCJK-Bold.ttc PATHS /usr/share/fonts/opentype/noto NO_CMAKE_FIND_ROOT_PATH)
  find_file(IRONVALE_FONT_CJK NotoSansCJK-Regular.ttc PATHS /usr/share/fonts/opentype/noto NO_CMAKE_FIND_ROOT_PATH)
  if(NOT EXISTS ${IRONVALE_ASSETGEN} OR NOT IRONVALE_FONT_LATIN_BOLD OR NOT IRONVALE_FONT_LATIN)
    message(FATAL_ERROR "IRONVALE_ASSETGEN needs the generator at '${IRONVALE_ASSETGEN}' and fonts-dejavu-core on the build machine")
  endif()
  set(cjk "")
  if(IRONVALE_FONT_CJK_BOLD AND IRONVALE_FONT_CJK)
    set(cjk --cjk-bold ${IRONVALE_FONT_CJK_BOLD} --cjk-regular ${IRONVALE_FONT_CJK})
  endif()
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${IRONVALE_ASSETGEN} --manifest ${manifest} --weapons ${weapons} --out ${IRONVALE_ASSET_DIR}
            --latin-bold ${IRONVALE_FONT_LATIN_BOLD} --latin-regular ${IRONVALE_FONT_LATIN} ${cjk} --platform android
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${IRONVALE_ASSETGEN} ${manifest} ${weapons}
    COMMENT "Generating the placeholder pictures and sounds into ${IRONVALE_ASSET_DIR} with the build machine's generator"
    VERBATIM)
elseif(IRONVALE_ASSET_ARCHIVE)
  if(NOT EXISTS ${IRONVALE_ASSET_ARCHIVE})
    message(FATAL_ERROR "IRONVALE_ASSET_ARCHIVE: no archive at '${IRONVALE_ASSET_ARCHIVE}' (scripts/android-assets.sh writes one)")
  endif()
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${IRONVALE_ASSET_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${IRONVALE_ASSET_DIR}
    COMMAND ${CMAKE_COMMAND} -E chdir ${IRONVALE_ASSET_DIR} ${CMAKE_COMMAND} -E tar xf ${IRONVALE_ASSET_ARCHIVE}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${IRONVALE_ASSET_ARCHIVE}
    COMMENT "Unpacking the pictures and sounds of ${IRONVALE_ASSET_ARCHIVE} into ${IRONVALE_ASSET_DIR}"
    VERBATIM)
else()
  message(STATUS "ironvale: no IRONVALE_ASSETGEN or IRONVALE_ASSET_ARCHIVE: the library alone, without its assets")
  return()
endif()
add_custom_target(ironvale_assets ALL DEPENDS ${stamp})

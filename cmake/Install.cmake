# `cmake --install` puts the library where a user's build finds it with find_package(ironvale):
# the engine (ironvale::engine, with its store and headless backends) and the game
# (ironvale::game), their headers, and the runner program ironvale-sim. The store is
# ironvale::store, which ironvale::engine brings along.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS ironvale_store ironvale_engine ironvale_engine_headless ironvale_game
        EXPORT ironvaleTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
if(TARGET ironvale-sim)  # not in a build for an Android device
  install(TARGETS ironvale-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/engine/include/ ${PROJECT_SOURCE_DIR}/engine/store/include/
                  ${PROJECT_SOURCE_DIR}/engine/backends/include/
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/game/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ironvale
        FILES_MATCHING PATTERN "*.h")

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/ironvale)
install(EXPORT ironvaleTargets NAMESPACE ironvale:: DESTINATION ${package_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ironvaleConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/ironvaleConfig.cmake INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ironvaleConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ironvaleConfig.cmake ${PROJECT_BINARY_DIR}/ironvaleConfigVersion.cmake
        DESTINATION ${package_dir})

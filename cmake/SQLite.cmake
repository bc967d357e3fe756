# The store's SQLite: the system's (find_package), or, where there is none (the Android NDK has
# no SQLite), compiled here from SQLite's amalgamation: IRONVALE_SQLITE_AMALGAMATION is the folder
# that holds sqlite3.c and sqlite3.h (from SQLite's download page: sqlite-amalgamation-*.zip).
set(IRONVALE_SQLITE_AMALGAMATION "" CACHE PATH "A folder with SQLite's sqlite3.c and sqlite3.h, compiled in instead of the system's SQLite")

include(GNUInstallDirs)
if(IRONVALE_SQLITE_AMALGAMATION STREQUAL "")
  find_package(SQLite3 REQUIRED)
  return()
endif()
foreach(file sqlite3.c sqlite3.h)
  if(NOT EXISTS ${IRONVALE_SQLITE_AMALGAMATION}/${file})
    message(FATAL_ERROR "IRONVALE_SQLITE_AMALGAMATION: ${IRONVALE_SQLITE_AMALGAMATION} holds no ${file}")
  endif()
endforeach()
add_library(ironvale_sqlite3 STATIC ${IRONVALE_SQLITE_AMALGAMATION}/sqlite3.c)
target_include_directories(ironvale_sqlite3 SYSTEM PUBLIC $<BUILD_INTERFACE:${IRONVALE_SQLITE_AMALGAMATION}>)
# The store opens one file from the game's threads; nothing of SQLite's that it does not use.
target_compile_definitions(ironvale_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0)
# SQLite's own code is not held to this project's warnings.
target_compile_options(ironvale_sqlite3 PRIVATE -w)
target_link_libraries(ironvale_sqlite3 PUBLIC Threads::Threads ${CMAKE_DL_LIBS})
if(NOT ANDROID)
  target_link_libraries(ironvale_sqlite3 PUBLIC m)
endif()
set_target_properties(ironvale_sqlite3 PROPERTIES EXPORT_NAME sqlite3)
add_library(SQLite::SQLite3 ALIAS ironvale_sqlite3)
install(TARGETS ironvale_sqlite3 EXPORT ironvaleTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The host kit proper, which every host links, the Android library too (whose device build adds
# no other host folder, so it includes this file itself): the one frame step, the stand-in host
# of the game and the services of a host with one; no JSON, no command lines.
if(NOT TARGET ironvale_host_kit)
  add_library(ironvale_host_kit STATIC
    ${CMAKE_CURRENT_LIST_DIR}/DisplayPacer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FrameStep.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameHost.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HostedGame.cpp)
  target_include_directories(ironvale_host_kit PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
  target_link_libraries(ironvale_host_kit PUBLIC ironvale_game ironvale_engine_headless)
endif()

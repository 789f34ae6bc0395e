# The application: its delegate with the start-up operations, and the launch screen.
add_library(qv_client_app STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AppDelegate/AppDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppDelegate/AppDelegate+AppService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppDelegate/VNKLaunchViewController.cpp
)
target_include_directories(qv_client_app PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(qv_client_app PUBLIC qv_client_portal qv_client_media qv_client_ui qv_client_core
                      qv_client_hud qv_sdk qv_web qv_net qv_ui qv_foundation)

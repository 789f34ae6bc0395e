# The web portal and game container: tab bar and navigation, the portal's page controllers with their script
# bridge and navigation policy, the game view, sharing, logout and web data clearing.
add_library(qv_client_portal STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/M/VNKUserManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/My/C/QVAppOpener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/My/C/QVGameViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/My/C/QVGiftViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/My/C/QVHomeViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/My/C/QVLoginScreenFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/My/C/QVNavigationRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/My/C/QVPortalCookies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/My/C/QVPortalWebConfiguration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/My/C/QVServersViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/My/C/QVUserViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/My/C/QVWebViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/My/V/QVGameView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Share/QVUMShareHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Config/FoundationClass/QVRootNavigationController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Config/FoundationClass/QVRootTabBarController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Expand/Tool/QVCacheManager.cpp
)
target_include_directories(qv_client_portal PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(qv_client_portal PUBLIC qv_client_core qv_client_hud qv_client_ui qv_ui qv_web qv_sdk)

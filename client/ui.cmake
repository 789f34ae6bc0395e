# The client's user messages, interface categories and base screens.
add_library(qv_client_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Config/FoundationClass/ProgressHUD/ProgressOverlay+QVExtension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Config/FoundationClass/QVPlaceholderViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Config/FoundationClass/QVRootCollectionViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Config/FoundationClass/QVRootTableViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Config/FoundationClass/QVRootViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Expand/Category/UIAlertController+QVColor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Expand/Category/UIBarButtonItem+Extension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Expand/Category/UIButton+Extension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Expand/Category/UITextField+Extension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Expand/Category/UIView+Extension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Expand/Tool/QVAlertView.cpp
)
target_include_directories(qv_client_ui PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(qv_client_ui PUBLIC qv_client_hud qv_ui nlohmann_json::nlohmann_json)

add_library(qv_client_hud STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Config/FoundationClass/ProgressHUD/QVProgressHUD.cpp
)
target_link_libraries(qv_client_hud PUBLIC qv_ui)

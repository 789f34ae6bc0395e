# The account screens whose forms come from interface files: registration, password setting and phone
# registration.
add_library(qv_client_account_ifreg STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/C/VNKPhoneRegisterViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/C/VNKUserPswSettingViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/C/VNKUserRegisterViewController.cpp
)
target_include_directories(qv_client_account_ifreg PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(qv_client_account_ifreg PUBLIC qv_client_account)

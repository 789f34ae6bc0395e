# The account screens: login, registrations, forgotten password, the user agreement and their header view.
add_library(qv_client_account STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/C/VNKAccountForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/C/VNKAccountSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/C/VNKLoginScreenRegistration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/C/VNKProposedPassword.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/C/VNKRegisterViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/C/VNKUserAgreementViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/C/VNKUserForgetPswViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/C/VNKUserLoginViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/C/VNKUserPhoneRegisterViewController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/V/VNKAccountStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/V/VNKInterfaceFormStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/V/VNKRegistrationLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/V/VNKUserHeaderView.cpp
)
target_include_directories(qv_client_account PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(qv_client_account PUBLIC qv_client_portal qv_client_core qv_client_hud qv_client_ui qv_ui qv_web qv_sdk
                      OpenSSL::Crypto)

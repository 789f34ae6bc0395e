# The client core: constants and deployment settings, the string and parameter categories, the shared models.
add_library(qv_client_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/APIManager/VNKRootAPIManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/APIManager/VNKAPIFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/APIManager/VNKUserAPIManager+Registration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/APIManager/VNKUserAPIManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/M/VNKConfigurationLoginModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/M/VNKConfigurationModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/M/VNKLoginCookies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Class/Login/M/VNKUserLoginModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Config/FoundationClass/Network/VNKHTTPSessionManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Config/FoundationClass/QVRootModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Config/QVConst.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Config/QVSecureSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Expand/Category/NSMutableDictionary+parameterEncode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Expand/Category/NSString+Extension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Expand/Category/QVTextForm.cpp
)
target_include_directories(qv_client_core PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(qv_client_core PUBLIC qv_foundation nlohmann_json::nlohmann_json PRIVATE OpenSSL::Crypto)
# The secure-store account under which the device identifier is kept.
set(QV_DEVICE_ID_ACCOUNT "org.qvportal.client.deviceid" CACHE STRING "secure-store account of the device identifier")
target_compile_definitions(qv_client_core PRIVATE QV_DEVICE_ID_ACCOUNT="${QV_DEVICE_ID_ACCOUNT}")
# The API post and actions: the URL session, the window spinner and the toasts.
target_link_libraries(qv_client_core PUBLIC qv_net qv_client_hud)

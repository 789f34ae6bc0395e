# The background audio loop of the application delegate.
add_library(qv_client_media STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AppDelegate/BackgroundPlayer.cpp
)
target_include_directories(qv_client_media PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(qv_client_media PUBLIC qv_media)

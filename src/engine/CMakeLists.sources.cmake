# The runtime, the backend seam and the headless backend with its test driver.
target_sources(pelloria_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/runtime.h ${CMAKE_CURRENT_LIST_DIR}/runtime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device/backend.h
  ${CMAKE_CURRENT_LIST_DIR}/device/headless/headless_backend.h
  ${CMAKE_CURRENT_LIST_DIR}/device/headless/headless_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device/headless/driver.h
  ${CMAKE_CURRENT_LIST_DIR}/device/headless/driver.cpp)

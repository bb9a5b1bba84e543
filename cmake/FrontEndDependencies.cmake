# What the command and the libraries of the front ends link: zlib, and the
# header-only CLI11 and nlohmann-json. A cross build takes the latter from the
# host's Debian packages and links zlib in, for self-contained programs.
if(CMAKE_CROSSCOMPILING)
  include(${CMAKE_CURRENT_LIST_DIR}/HostHeaderLibraries.cmake)
  set(ZLIB_USE_STATIC_LIBS ON)
else()
  find_package(CLI11 CONFIG REQUIRED)
  find_package(nlohmann_json CONFIG REQUIRED)
endif()
find_package(ZLIB REQUIRED)

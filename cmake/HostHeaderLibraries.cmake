# CLI11 and nlohmann-json are header-only, so a cross build uses the host's
# Debian packages: their own header folders alone, seen through links in
# the build tree, since the host's /usr/include (its C library's headers)
# must not reach the cross compiler.
set(MIREL_HOST_HEADERS ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${MIREL_HOST_HEADERS})
foreach(library_folder CLI nlohmann)
  find_path(MIREL_HOST_${library_folder} ${library_folder} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
            REQUIRED)
  file(CREATE_LINK ${MIREL_HOST_${library_folder}}/${library_folder} ${MIREL_HOST_HEADERS}/${library_folder} SYMBOLIC)
endforeach()

foreach(library CLI11::CLI11 nlohmann_json::nlohmann_json)
  if(NOT TARGET ${library})
    add_library(${library} INTERFACE IMPORTED)
    set_target_properties(${library} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${MIREL_HOST_HEADERS})
  endif()
endforeach()

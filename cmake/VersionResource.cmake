# The version resource of a Windows program (what Windows shows in the
# file's properties): the product's name and version from the project, the
# program's own file name and description.
function(mirel_add_version_resource target file_name description)
  set(MIREL_FILE_NAME ${file_name})
  set(MIREL_FILE_DESCRIPTION ${description})
  set(MIREL_INTERNAL_NAME ${target})
  set(resource ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionInfo.rc.in ${resource} @ONLY)
  target_sources(${target} PRIVATE ${resource})
endfunction()

# Read by cpack for each package it makes: which components go in, and
# where they are installed.
if(CPACK_GENERATOR STREQUAL "DEB")
  # The command (group mirel) and the Python module (group python), each a package.
  set(CPACK_COMPONENTS_ALL ${CPACK_MIREL_DEB_COMPONENTS})
  set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
elseif(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_COMPONENTS_ALL static_command files archive)
  # The archive unpacks into one folder, which bears its name.
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_ARCHIVE_FILE_NAME})
endif()

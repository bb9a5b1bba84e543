# The Linux packages, each made of the components of packaging/CMakeLists.txt
# that cmake/LinuxPackageContents.cmake gives it:
#  - the Debian package mirel_<version>-<revision>_<architecture>.deb,
#    installed under /usr, its dependencies read from the libraries the
#    command links; the revision counts the packagings of one version, as
#    packaging/changelog records them;
#  - the binary archive mirel-<version>-linux-x86_64.tar.gz, a folder of the
#    same name to unpack anywhere, whose command is linked statically.
list(APPEND CPACK_GENERATOR DEB TGZ)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/LinuxPackageContents.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The completion, and what the workflow under /usr/share/mirel/workflow runs.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion, snakemake, samtools, tabix")

set(CPACK_ARCHIVE_FILE_NAME mirel-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})

# The Linux packages, each made of the components of packaging/CMakeLists.txt
# that cmake/LinuxPackageContents.cmake gives it:
#  - the Debian package mirel_<version>-<revision>_<architecture>.deb,
#    installed under /usr, its dependencies read from the libraries the
#    command links; the revision counts the packagings of one version, as
#    packaging/changelog records them;
#  - the Debian package python3-mirel_<version>-<revision>_<architecture>.deb
#    of the Python module, for Debian's python3;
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
# The command's package (group mirel) suggests the completion, and what the
# workflow under /usr/share/mirel/workflow runs.
set(CPACK_DEBIAN_MIREL_PACKAGE_NAME mirel)
set(CPACK_DEBIAN_MIREL_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_MIREL_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_MIREL_PACKAGE_SUGGESTS "bash-completion, snakemake, samtools, tabix")

# The Python module, where it is built, for the interpreter it is built for.
if(TARGET mirel_python)
  set(CPACK_MIREL_DEB_COMPONENTS command files documents debian python python_debian)
else()
  set(CPACK_MIREL_DEB_COMPONENTS command files documents debian)
endif()
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-mirel)
set(CPACK_DEBIAN_PYTHON_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "${MIREL_PYTHON_DEPENDS}")
# Below the summary that every package shares.
string(JOIN "\n" CPACK_DEBIAN_PYTHON_DESCRIPTION
  "The Python module mirel finds approximate tandem repeats in DNA, RNA and"
  "protein sequences as the mirel command finds them, and divides each into"
  "its periodic units: mirel.find_repeats for a sequence or a Biopython"
  "SeqRecord, mirel.scan for every record of a FASTA or FASTQ file,"
  "mirel.report for the command's report.")

set(CPACK_ARCHIVE_FILE_NAME mirel-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})

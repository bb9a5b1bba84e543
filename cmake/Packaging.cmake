# CPack: what every package of Mirel shares. Each generator's own settings
# sit in a file of their own, included for the system it packages for.
set(CPACK_PACKAGE_NAME mirel)
set(CPACK_PACKAGE_VENDOR "Mirel maintainers")
set(CPACK_PACKAGE_CONTACT "Mirel maintainers <maintainers@users.noreply.c-seed-3890cce2.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find approximate tandem repeats in DNA, RNA and protein sequences")
# Lines of at most 80 characters, as Debian's control files want them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Mirel aligns a sequence against itself to find its best approximate tandem"
  "repeat, or every repeat, and divides each into its periodic units."
  "Substitutions, insertions and deletions between the units are allowed;"
  "proteins are scored with PAM or BLOSUM matrices or a matrix of one's own."
  "It reads FASTA, multi-FASTA and FASTQ files, gzip-compressed or not, and"
  "writes a plain-text report, TSV, JSON, BED or GFF3, and an SVG picture of"
  "the regions and their units.")
set(CPACK_STRIP_FILES ON)
# The MIT licence: shown by the Windows installer, carried by every package.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(${CMAKE_CURRENT_LIST_DIR}/LinuxPackages.cmake)
elseif(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackage.cmake)
endif()

include(CPack)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  foreach(component command files documents debian)
    cpack_add_component(${component} GROUP mirel)
  endforeach()
  foreach(component python python_debian)
    cpack_add_component(${component} GROUP python)
  endforeach()
endif()

# The engine as a library for programs of their own: `cmake --install` puts
# its headers under include/mirel/, a static and a shared library, and a
# package configuration, so that find_package(mirel) gives the target
# mirel::mirel (shared) or mirel::static, mirel::matrixfile, the reader of
# matrix files, and mirel::settings, the settings checked from a user's values.
include(CMakePackageConfigHelpers)
find_package(Threads REQUIRED)

add_library(mirel_engine_shared SHARED $<TARGET_OBJECTS:mirel_engine_objects>)
set_target_properties(mirel_engine_shared PROPERTIES OUTPUT_NAME mirel EXPORT_NAME mirel VERSION ${PROJECT_VERSION}
                                                     SOVERSION ${PROJECT_VERSION_MAJOR})
target_link_libraries(mirel_engine_shared PUBLIC mirel_score_matrix Threads::Threads)

set(MIREL_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/mirel)
install(TARGETS mirel_engine_shared mirel_engine mirel_settings mirel_matrixfile mirel_score_matrix EXPORT mirelTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT library
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/engine/include/mirel ${PROJECT_SOURCE_DIR}/matrixfile/include/mirel
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT library)
install(EXPORT mirelTargets NAMESPACE mirel:: DESTINATION ${MIREL_PACKAGE_DIR} COMPONENT library)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/mirelConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/mirelConfig.cmake INSTALL_DESTINATION ${MIREL_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/mirelConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/mirelConfig.cmake ${PROJECT_BINARY_DIR}/mirelConfigVersion.cmake
        DESTINATION ${MIREL_PACKAGE_DIR} COMPONENT library)

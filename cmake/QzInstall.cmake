# Install rules and the CMake package that sibling modules build against.
#
# `cmake --install <build dir> --prefix <prefix>` puts under the prefix:
#   include/host, include/companion, include/qzbase    the public headers
#   lib/ (CMAKE_INSTALL_LIBDIR)                          the shared libraries: the host's
#                                                        areas, the companion, the library
#   bin/qzrunner                                         the runner that plays the host
#   lib/cmake/QzBase/                                    QzBaseConfig.cmake, its version
#                                                        file and the exported targets
#
# A module's own project finds it with find_package(QzBase CONFIG REQUIRED) (the prefix
# in CMAKE_PREFIX_PATH) and links QzBase::qzbase, which brings QzBase::companion and
# QzBase::host with their include directories. QzBase::qzrunner is the runner:
# `qzrunner <module> [<command>]` loads the module into a host session with the library.
include(CMakePackageConfigHelpers)

set(QZ_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QzBase)
# The host's areas are the libraries its interface target links.
get_target_property(qz_host_areas host INTERFACE_LINK_LIBRARIES)
set(qz_installed_libraries ${qz_host_areas} companion qzbase)

# The headers use C++17; modules that include them compile as C++17 at least.
target_compile_features(host_base PUBLIC cxx_std_17)

# Installed libraries find each other beside themselves, the runner finds them in the
# library folder next to its own.
set_target_properties(${qz_installed_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(qzrunner PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")

install(TARGETS ${qz_installed_libraries} host
  EXPORT QzBaseTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS qzrunner EXPORT QzBaseTargets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

foreach(dir host companion qzbase)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
          FILES_MATCHING PATTERN "*.h")
endforeach()

install(EXPORT QzBaseTargets NAMESPACE QzBase:: DESTINATION ${QZ_PACKAGE_DIR} FILE QzBaseTargets.cmake)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QzBaseConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QzBaseConfig.cmake INSTALL_DESTINATION ${QZ_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QzBaseConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QzBaseConfig.cmake ${PROJECT_BINARY_DIR}/QzBaseConfigVersion.cmake
        DESTINATION ${QZ_PACKAGE_DIR})

# `cpack -G DEB` in the build folder makes the three Debian packages of the install components
# (cmake/VexlinInstall.cmake): libvexlin0, libvexlin-dev and vexlin. Their dependencies on the
# system's libraries come from the binaries (dpkg-shlibdeps); the development package adds the Qt
# headers the public headers include.
set(CPACK_PACKAGE_NAME vexlin)
set(CPACK_PACKAGE_VENDOR "The Vexlin developers")
set(CPACK_PACKAGE_CONTACT "The Vexlin developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL Runtime Development Tools)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs need libvexlin.so.0 from the library package, which dpkg-shlibdeps finds here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# The library package says which of its versions the packages built against it need.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libvexlin${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "The shared library: templates, the report language, preparation,
 preview, printing and export.")
# What the library loads at run time, which the binaries cannot tell dpkg-shlibdeps: the Qt SQLite
# driver behind sqlite: sources, and fonts metric-compatible with those templates name (Arial,
# Times New Roman, Courier New), so text wraps as it was laid out. The other database drivers,
# the hyphenation library and a CJK font are there for whoever needs them.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "libqt6sql6-sqlite, fonts-liberation2")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SUGGESTS
    "libqt6sql6-psql, libqt6sql6-odbc, libqt6sql6-mysql, libhyphen0, fonts-wqy-microhei")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libvexlin-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "The development files: headers, the CMake package
 (find_package(Vexlin)), the pkg-config file and an embedding example.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME vexlin)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "The programs: vexlin renders, prints, previews and converts
report templates, vexlin-designer edits them, vexlin-testapp is the engine's
test bench; with the reference for report authors.")
set(CPACK_COMPONENT_TOOLS_DEPENDS Runtime)

include(CPack)

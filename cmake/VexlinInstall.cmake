# What `cmake --install` puts where, in three components that the Debian packages follow:
#   Runtime      the shared library libvexlin.so.0                      -> libvexlin0
#   Development  the headers, libvexlin.so, the CMake package, vexlin.pc -> libvexlin-dev
#   Tools        vexlin, vexlin-designer, vexlin-testapp, the reference  -> vexlin
#
# Headers: <vexlin/...> at include/vexlin are the public interface (include/vexlin/ of the
# repository); the folders below it hold every header of the library as the sources have them,
# because the public ones include them. Those are no interface and may change with any release.
include(CMakePackageConfigHelpers)

set(VEXLIN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vexlin)
set(VEXLIN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vexlin)

set_target_properties(vexlin PROPERTIES EXPORT_NAME Vexlin)
install(TARGETS vexlin EXPORT VexlinTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/vexlin DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
    COMPONENT Development FILES_MATCHING PATTERN "*.h")
foreach(folder ${VEXLIN_LIBRARY_FOLDERS})
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/${folder} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vexlin
        COMPONENT Development FILES_MATCHING PATTERN "*.h")
endforeach()

# find_package(Vexlin 0.1) gives Vexlin::Vexlin, and finds the Qt modules its headers use.
install(EXPORT VexlinTargets NAMESPACE Vexlin:: DESTINATION ${VEXLIN_CMAKE_DIR}
    COMPONENT Development)
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/VexlinConfig.cmake.in
    ${CMAKE_BINARY_DIR}/VexlinConfig.cmake INSTALL_DESTINATION ${VEXLIN_CMAKE_DIR})
# Before 1.0 a minor version may change the interface: 0.1.x takes 0.1 requests only.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/VexlinConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/VexlinConfig.cmake ${CMAKE_BINARY_DIR}/VexlinConfigVersion.cmake
    DESTINATION ${VEXLIN_CMAKE_DIR} COMPONENT Development)

# pkg-config finds the prefix from where the file lies, so an installed tree may move.
file(RELATIVE_PATH VEXLIN_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" VEXLIN_PC_TO_PREFIX "${VEXLIN_PC_TO_PREFIX}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/vexlin.pc.in ${CMAKE_BINARY_DIR}/vexlin.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/vexlin.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT Development)

# The programs find the library relative to themselves, so any prefix works.
foreach(program vexlin-cli vexlin-designer)
    if(TARGET ${program})
        set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Tools)
    endif()
endforeach()
# The test application reads macreport.vxf from its own folder, so both live in a folder of their
# own, and the program's name in bin/ leads there.
if(TARGET vexlin-testapp)
    set(VEXLIN_TESTAPP_DIR ${CMAKE_INSTALL_LIBEXECDIR}/vexlin)
    set_target_properties(vexlin-testapp PROPERTIES
        INSTALL_RPATH "$ORIGIN/../../${CMAKE_INSTALL_LIBDIR}")
    install(TARGETS vexlin-testapp RUNTIME DESTINATION ${VEXLIN_TESTAPP_DIR} COMPONENT Tools)
    install(FILES ${CMAKE_SOURCE_DIR}/examples/macreport.vxf DESTINATION ${VEXLIN_TESTAPP_DIR}
        COMPONENT Tools)
    install(CODE "
        set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(MAKE_DIRECTORY \"\${bin}\")
        file(CREATE_LINK \"../${VEXLIN_TESTAPP_DIR}/vexlin-testapp\" \"\${bin}/vexlin-testapp\"
            SYMBOLIC)" COMPONENT Tools)
endif()

# The reference for report authors, with its example templates, and the templates and data the
# README's commands use; the embedding example for developers.
if(EXISTS ${CMAKE_SOURCE_DIR}/docs)
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/ DESTINATION ${VEXLIN_DOC_DIR} COMPONENT Tools)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vexlin/examples
    COMPONENT Tools FILES_MATCHING PATTERN "*.vxf" PATTERN "*.csv" PATTERN "embed" EXCLUDE)
if(EXISTS ${CMAKE_SOURCE_DIR}/examples/embed)
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/embed
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libvexlin-dev/examples COMPONENT Development)
endif()
# Every package carries the licence where Debian looks for it.
foreach(package_component libvexlin0:Runtime libvexlin-dev:Development vexlin:Tools)
    string(REPLACE ":" ";" package_component ${package_component})
    list(GET package_component 0 package)
    list(GET package_component 1 component)
    install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
        RENAME copyright COMPONENT ${component})
endforeach()

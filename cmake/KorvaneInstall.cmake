# What `cmake --install build --prefix P` puts in place:
#   P/include/tv, P/include/korvane    the framework's, the library's and the
#                                      test kit's headers
#   P/lib                              their archives (or shared libraries)
#   P/lib/cmake/Korvane                the package: find_package(Korvane CONFIG)
#   P/lib/pkgconfig                    korvane.pc, korvane-framework.pc,
#                                      korvane-testing.pc
#   P/bin/korvane-box                  the boxes for shell scripts
#   P/bin/korvane-demo                 the demonstration, and
#   P/share/korvane/korvane-demo.RSC   its resource file
include(CMakePackageConfigHelpers)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/framework/include/tv ${PROJECT_SOURCE_DIR}/lib/include/korvane
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
install(FILES ${PROJECT_SOURCE_DIR}/testing/include/korvane/testing.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/korvane COMPONENT dev)
install(TARGETS korvane_framework korvane_framework_all korvane_lib korvane_lib_all korvane_testing
        EXPORT KorvaneTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT dev)

get_target_property(korvane_library_type korvane_framework TYPE)
if(korvane_library_type STREQUAL "STATIC_LIBRARY")
  set(KORVANE_STATIC TRUE)
else()
  set(KORVANE_STATIC FALSE)
endif()

# The package. Its config file finds the framework's private dependencies
# again, for the static archives' link lines.
set(korvane_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Korvane)
# korvane_find_snippet(VAR PREFIX=MODULE): appends to VAR what finds the
# module again in the consumer, or gives up with a message naming it.
function(korvane_find_snippet var dependency)
  string(REPLACE "=" ";" pair ${dependency})
  list(GET pair 0 prefix)
  list(GET pair 1 module)
  string(CONCAT snippet "${${var}}  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})\n"
    "  if(NOT ${prefix}_FOUND)\n"
    "    set(Korvane_FOUND FALSE)\n"
    "    set(Korvane_NOT_FOUND_MESSAGE \"Korvane needs ${module} (pkg-config found none)\")\n"
    "    return()\n"
    "  endif()\n")
  set(${var} "${snippet}" PARENT_SCOPE)
endfunction()
set(KORVANE_FIND_DEPENDENCIES "")
set(korvane_pc_modules "")
foreach(dependency ${KORVANE_PKG_DEPENDENCIES})
  korvane_find_snippet(KORVANE_FIND_DEPENDENCIES ${dependency})
  string(REGEX REPLACE "^[^=]*=" "" module ${dependency})
  list(APPEND korvane_pc_modules ${module})
endforeach()
set(KORVANE_FIND_PUBLIC_DEPENDENCIES "")
set(korvane_pc_public_modules "")
foreach(dependency ${KORVANE_PUBLIC_PKG_DEPENDENCIES})
  korvane_find_snippet(KORVANE_FIND_PUBLIC_DEPENDENCIES ${dependency})
  string(REGEX REPLACE "^[^=]*=" "" module ${dependency})
  list(APPEND korvane_pc_public_modules ${module})
endforeach()
install(EXPORT KorvaneTargets NAMESPACE Korvane:: DESTINATION ${korvane_config_dir} COMPONENT dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/KorvaneConfig.cmake.in
  ${CMAKE_BINARY_DIR}/KorvaneConfig.cmake INSTALL_DESTINATION ${korvane_config_dir})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/KorvaneConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/KorvaneConfig.cmake ${CMAKE_BINARY_DIR}/KorvaneConfigVersion.cmake
        DESTINATION ${korvane_config_dir} COMPONENT dev)

# pkg-config. A static archive needs its dependencies on every link line,
# and `pkg-config --libs` without --static leaves out Requires.private: so
# they are Requires there, and Requires.private beside shared libraries,
# which carry their own. The archives are linked whole (see
# korvane_whole_archive).
# The library's public dependencies are Requires of korvane.pc in both.
list(JOIN korvane_pc_modules " " korvane_pc_modules)
list(JOIN korvane_pc_public_modules " " korvane_pc_public_modules)
if(KORVANE_STATIC)
  set(korvane_pc_framework_requires "Requires: ${korvane_pc_modules}")
  set(korvane_pc_lib_requires "Requires: ${korvane_pc_public_modules} ${korvane_pc_modules}")
  set(korvane_whole "-Wl,--whole-archive")
  set(korvane_whole_end " -Wl,--no-whole-archive")
else()
  set(korvane_pc_framework_requires "Requires.private: ${korvane_pc_modules}")
  set(korvane_pc_lib_requires
    "Requires: ${korvane_pc_public_modules}\nRequires.private: ${korvane_pc_modules}")
  set(korvane_whole "")
  set(korvane_whole_end "")
endif()
# The files find their prefix from where they lie, so that an install with
# --prefix elsewhere than the configured one still points at itself.
set(KORVANE_PC_PREFIX "\${pcfiledir}")
string(REPLACE "/" ";" libdir_parts "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
foreach(part ${libdir_parts})
  string(APPEND KORVANE_PC_PREFIX "/..")
endforeach()
foreach(pc korvane korvane-framework korvane-testing)
  if(pc STREQUAL "korvane-testing")
    # The kit is an ordinary library on top of the library's.
    set(KORVANE_PC_REQUIRES "Requires: korvane")
    set(KORVANE_PC_DESCRIPTION "Korvane's test kit: boxes and applications driven on a display in memory")
    set(KORVANE_PC_LIBS "-lkorvane-testing")
  elseif(pc STREQUAL "korvane")
    set(KORVANE_PC_REQUIRES "${korvane_pc_lib_requires}")
    set(KORVANE_PC_DESCRIPTION "Formatted message and input boxes, a thermometer and exploding windows for text-mode programs")
    set(KORVANE_PC_LIBS "${korvane_whole} -lkorvane -lkorvane-framework${korvane_whole_end}")
  else()
    set(KORVANE_PC_REQUIRES "${korvane_pc_framework_requires}")
    set(KORVANE_PC_DESCRIPTION "The text-mode application framework Korvane is built on")
    set(KORVANE_PC_LIBS "${korvane_whole} -lkorvane-framework${korvane_whole_end}")
  endif()
  string(STRIP "${KORVANE_PC_LIBS}" KORVANE_PC_LIBS)
  set(KORVANE_PC_NAME ${pc})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/korvane.pc.in ${CMAKE_BINARY_DIR}/pkgconfig/${pc}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/pkgconfig/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
          COMPONENT dev)
endforeach()

# The programs. The demonstration goes under a name of its own on the
# user's PATH, and its resource file where the installed program looks for
# it. With shared libraries they find them in the prefix's library folder.
file(RELATIVE_PATH korvane_lib_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_target_properties(korvane-demo korvane-box PROPERTIES INSTALL_RPATH "$ORIGIN/${korvane_lib_from_bin}")
install(TARGETS korvane-box RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT box)
install(TARGETS korvane-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT demo)
install(FILES ${CMAKE_BINARY_DIR}/demo/demo.RSC DESTINATION ${KORVANE_DEMO_DATADIR}
        RENAME korvane-demo.RSC COMPONENT demo)

# Debian packages of the three install components, made by `cpack -G DEB`
# in a build tree (or `cmake --build BUILD --target package`):
#   libkorvane-dev_VERSION_ARCH.deb   the headers, the libraries, the CMake
#                                     package and the .pc files (dev)
#   korvane-box_VERSION_ARCH.deb      the boxes for shell scripts and their
#                                     manual page (box)
#   korvane-demo_VERSION_ARCH.deb     the demonstration and its resource
#                                     file (demo)
# A user gets the tool with `apt install ./korvane-box_*.deb`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VENDOR "Korvane")
set(CPACK_PACKAGE_CONTACT "Korvane maintainers <maintainers@korvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Message boxes, input boxes and a thermometer for text-mode programs")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL dev box demo)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libkorvane-dev)
set(CPACK_COMPONENT_DEV_DESCRIPTION
  "Korvane library and framework: headers, libraries, CMake and pkg-config files")
set(CPACK_DEBIAN_BOX_PACKAGE_NAME korvane-box)
set(CPACK_DEBIAN_BOX_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_BOX_DESCRIPTION
  "Dialog boxes for shell scripts (messages, questions, menus, forms, gauges)")
set(CPACK_DEBIAN_DEMO_PACKAGE_NAME korvane-demo)
set(CPACK_COMPONENT_DEMO_DESCRIPTION "The Korvane demonstration program")

# What the packages need at run time and to build against them. The
# programs link the framework and the library statically unless the tree
# is built shared, when they need the libraries of the dev package.
set(korvane_runtime_depends "libc6, libtinfo6, libutf8proc2")
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libncurses-dev, libutf8proc-dev, libfmt-dev, pkg-config")
if(BUILD_SHARED_LIBS)
  set(CPACK_DEBIAN_BOX_PACKAGE_DEPENDS "${korvane_runtime_depends}, libstdc++6, libfmt9")
  set(CPACK_COMPONENT_BOX_DEPENDS dev)
  set(CPACK_COMPONENT_DEMO_DEPENDS dev)
else()
  set(CPACK_DEBIAN_BOX_PACKAGE_DEPENDS "${korvane_runtime_depends}")
endif()
set(CPACK_DEBIAN_DEMO_PACKAGE_DEPENDS "${korvane_runtime_depends}, libstdc++6")
include(CPack)

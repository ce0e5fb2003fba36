# SPDX-License-Identifier: MIT
# cpack -G DEB: one package of the library, its header and development
# files, yurn, yurn-sim, their man pages and the udev rules.
set(CPACK_PACKAGE_NAME yurn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Library and tools for a contact smart-card reader")
set(CPACK_PACKAGE_CONTACT "YURN_32 developers <yurn@localhost>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

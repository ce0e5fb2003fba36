# SPDX-License-Identifier: MIT
# The API reference from the header's documentation comments: HTML
# (share/doc/yurn_32/html) and section-3 man pages (man 3 yurn_32 for the
# overview, one page per family, a link page per call). Doxygen fails the
# build on any warning, an undocumented export or argument among them.
find_program(YURN_DOXYGEN doxygen)
if(NOT YURN_DOXYGEN)
  message(STATUS "doxygen not found: the API reference is not built")
  return()
endif()

set(YURN_DOCS_OUT ${PROJECT_BINARY_DIR}/api-docs)
configure_file(${PROJECT_SOURCE_DIR}/docs/api/Doxyfile.in ${YURN_DOCS_OUT}/Doxyfile @ONLY)
add_custom_command(
  OUTPUT ${YURN_DOCS_OUT}/stamp
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${YURN_DOCS_OUT}/man
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${YURN_DOCS_OUT}/html
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${YURN_DOCS_OUT}/xml
  COMMAND ${YURN_DOXYGEN} ${YURN_DOCS_OUT}/Doxyfile
  COMMAND ${CMAKE_COMMAND} -E touch ${YURN_DOCS_OUT}/stamp
  DEPENDS ${PROJECT_SOURCE_DIR}/api/yurn_32.h ${PROJECT_SOURCE_DIR}/docs/api/Doxyfile.in
  COMMENT "API reference (doxygen)"
  VERBATIM)
add_custom_target(yurn_api_docs ALL DEPENDS ${YURN_DOCS_OUT}/stamp)

install(DIRECTORY ${YURN_DOCS_OUT}/man/man3 DESTINATION ${CMAKE_INSTALL_MANDIR} COMPONENT dev)
install(DIRECTORY ${YURN_DOCS_OUT}/html DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT dev)

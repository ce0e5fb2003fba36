# SPDX-License-Identifier: MIT
# The Windows kit: yurn.exe beside the DLL, its import libraries, the
# export list, the header and the C# declarations, in one zip
# (cmake --build <build> --target yurn_32_kit).
include(${PROJECT_SOURCE_DIR}/cmake/cli.cmake)

set(YURN_KIT_NAME yurn_32-${PROJECT_VERSION}-win32)
set(YURN_KIT_DIR ${PROJECT_BINARY_DIR}/kit/${YURN_KIT_NAME})
set(YURN_KIT_ZIP ${PROJECT_BINARY_DIR}/${YURN_KIT_NAME}.zip)
# Source file|name in the kit (the .def is the plain export list).
set(YURN_KIT_FILES
    $<TARGET_FILE:yurn_32>|YURN_32.dll
    ${PROJECT_BINARY_DIR}/YURN_32.lib|YURN_32.lib
    $<TARGET_LINKER_FILE:yurn_32>|libYURN_32.dll.a
    ${PROJECT_SOURCE_DIR}/api/yurn_32.def|yurn_32.def
    ${PROJECT_SOURCE_DIR}/api/yurn_32.h|yurn_32.h
    ${PROJECT_SOURCE_DIR}/bindings/csharp/Yurn32.cs|Yurn32.cs
    $<TARGET_FILE:yurn>|yurn.exe
    ${PROJECT_SOURCE_DIR}/LICENSE|LICENSE
    ${PROJECT_SOURCE_DIR}/docs/README-windows.txt|README-windows.txt)
set(YURN_KIT_COPIES "")
set(YURN_KIT_NAMES "")
foreach(entry ${YURN_KIT_FILES})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 source)
  list(GET parts 1 name)
  list(APPEND YURN_KIT_COPIES COMMAND ${CMAKE_COMMAND} -E copy ${source} ${YURN_KIT_DIR}/${name})
  list(APPEND YURN_KIT_NAMES ${name})
endforeach()
add_custom_command(OUTPUT ${YURN_KIT_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${YURN_KIT_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${YURN_KIT_DIR}
  ${YURN_KIT_COPIES}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${YURN_KIT_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${YURN_KIT_DIR} ${CMAKE_COMMAND} -E tar cf ${YURN_KIT_ZIP} --format=zip ${YURN_KIT_NAMES}
  DEPENDS yurn_32 yurn ${PROJECT_SOURCE_DIR}/api/yurn_32.def ${PROJECT_SOURCE_DIR}/api/yurn_32.h
          ${PROJECT_SOURCE_DIR}/bindings/csharp/Yurn32.cs ${PROJECT_SOURCE_DIR}/LICENSE
          ${PROJECT_SOURCE_DIR}/docs/README-windows.txt
  COMMENT "The Windows kit ${YURN_KIT_NAME}.zip"
  VERBATIM)
add_custom_target(yurn_32_kit DEPENDS ${YURN_KIT_ZIP})

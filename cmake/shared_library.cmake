# SPDX-License-Identifier: MIT
# The shipped library: libyurn_32.so on Linux (SONAME, only the exports
# visible), YURN_32.dll on Windows (undecorated __stdcall names from the
# .def file, runtimes linked statically).
if(WIN32)
  # Both .def forms come from the header, so that every declared function
  # is exported; api/yurn_32.def is the checked-in copy of the plain form.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(YURN_HEADER ${PROJECT_SOURCE_DIR}/api/yurn_32.h)
  set(YURN_GEN_DEF ${PROJECT_SOURCE_DIR}/scripts/gen-def.py)
  foreach(form plain stdcall)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/yurn_32.${form}.def
      COMMAND ${Python3_EXECUTABLE} ${YURN_GEN_DEF} --header ${YURN_HEADER} --form ${form}
              --out ${PROJECT_BINARY_DIR}/yurn_32.${form}.def
      DEPENDS ${YURN_HEADER} ${YURN_GEN_DEF}
      COMMENT "Export list (${form}) from yurn_32.h")
  endforeach()
  add_custom_target(yurn_32_defs DEPENDS ${PROJECT_BINARY_DIR}/yurn_32.plain.def ${PROJECT_BINARY_DIR}/yurn_32.stdcall.def)

  add_library(yurn_32 SHARED $<TARGET_OBJECTS:yurn_objects> ${PROJECT_BINARY_DIR}/yurn_32.plain.def)
  add_dependencies(yurn_32 yurn_32_defs)
  set_target_properties(yurn_32 PROPERTIES OUTPUT_NAME YURN_32 PREFIX "" IMPORT_PREFIX "lib" IMPORT_SUFFIX ".dll.a")
  # The plain names resolve to the __stdcall symbols (name@N); the DLL
  # carries them undecorated.
  target_link_options(yurn_32 PRIVATE -static -static-libgcc -static-libstdc++
                      -Wl,--enable-stdcall-fixup -Wl,--kill-at)
  target_link_libraries(yurn_32 PRIVATE setupapi hid advapi32)

  # The linker's own import library names the symbols without @N, which a
  # program compiled with the header (__stdcall, so _name@N) cannot link
  # against. Both import libraries are made from the stdcall form instead,
  # importing the undecorated names: libYURN_32.dll.a for MinGW and
  # YURN_32.lib for MSVC (llvm-dlltool writes the short import objects
  # MSVC's linker takes under /SAFESEH; GNU dlltool's need /SAFESEH:NO).
  find_program(YURN_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-16 llvm-dlltool-15 llvm-dlltool-14)
  if(YURN_LLVM_DLLTOOL)
    set(YURN_MSVC_IMPLIB_COMMAND ${YURN_LLVM_DLLTOOL} -m i386 -k -D YURN_32.dll
        -d ${PROJECT_BINARY_DIR}/yurn_32.stdcall.def -l ${PROJECT_BINARY_DIR}/YURN_32.lib)
  else()
    message(STATUS "llvm-dlltool not found: YURN_32.lib made with GNU dlltool (MSVC links it with /SAFESEH:NO)")
    set(YURN_MSVC_IMPLIB_COMMAND ${CMAKE_DLLTOOL} -k -D YURN_32.dll
        -d ${PROJECT_BINARY_DIR}/yurn_32.stdcall.def -l ${PROJECT_BINARY_DIR}/YURN_32.lib)
  endif()
  add_custom_command(TARGET yurn_32 POST_BUILD
    COMMAND ${CMAKE_DLLTOOL} -k -D YURN_32.dll -d ${PROJECT_BINARY_DIR}/yurn_32.stdcall.def
            -l $<TARGET_LINKER_FILE:yurn_32>
    COMMAND ${YURN_MSVC_IMPLIB_COMMAND}
    COMMENT "Import libraries for MinGW and MSVC")
  install(FILES ${PROJECT_BINARY_DIR}/YURN_32.lib ${PROJECT_SOURCE_DIR}/api/yurn_32.def
          DESTINATION ${CMAKE_INSTALL_LIBDIR})
else()
  add_library(yurn_32 SHARED $<TARGET_OBJECTS:yurn_objects>)
  set_target_properties(yurn_32 PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${YURN_ABI_VERSION}
    CXX_VISIBILITY_PRESET hidden)
  # Only the exports: a version script made from the header's declarations,
  # so that no inline symbol of the C++ runtime leaks into the ABI.
  include(${PROJECT_SOURCE_DIR}/cmake/export_names.cmake)
  yurn_export_names(YURN_NAMES)
  set(YURN_EXPORT_NAMES "")
  foreach(name ${YURN_NAMES})
    string(APPEND YURN_EXPORT_NAMES "    ${name};\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/yurn_32.map "{\n  global:\n${YURN_EXPORT_NAMES}  local: *;\n};\n")
  target_link_options(yurn_32 PRIVATE -Wl,--no-undefined -Wl,--version-script=${PROJECT_BINARY_DIR}/yurn_32.map)
  set_target_properties(yurn_32 PROPERTIES LINK_DEPENDS ${PROJECT_BINARY_DIR}/yurn_32.map)
endif()
target_include_directories(yurn_32 PUBLIC
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/api>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(TARGETS yurn_32 EXPORT yurn_32Targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/api/yurn_32.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

if(NOT WIN32)
  include(CMakePackageConfigHelpers)
  install(EXPORT yurn_32Targets NAMESPACE yurn_32:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/yurn_32)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/yurn_32Config.cmake.in
    ${PROJECT_BINARY_DIR}/yurn_32Config.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/yurn_32)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/yurn_32ConfigVersion.cmake COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/yurn_32Config.cmake ${PROJECT_BINARY_DIR}/yurn_32ConfigVersion.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/yurn_32)
  # The same package from the build tree, uninstalled: -Dyurn_32_DIR=<build>.
  export(EXPORT yurn_32Targets NAMESPACE yurn_32:: FILE ${PROJECT_BINARY_DIR}/yurn_32Targets.cmake)
  # The .pc file finds its prefix from where it lies, so the install can move.
  file(RELATIVE_PATH YURN_PC_TO_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/yurn_32.pc.in ${PROJECT_BINARY_DIR}/yurn_32.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/yurn_32.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/yurn_32-uninstalled.pc.in ${PROJECT_BINARY_DIR}/yurn_32-uninstalled.pc @ONLY)
endif()

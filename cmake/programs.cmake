# SPDX-License-Identifier: MIT
# The programs beside the library: yurn (the CLI) and yurn-sim (the virtual
# reader on a pseudo-terminal), their man pages and the udev rules.
find_package(CLI11 REQUIRED)

# --version names the build: the commit when built from a checkout.
find_package(Git QUIET)
set(YURN_BUILD_DESCRIPTION "${CMAKE_BUILD_TYPE} build")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} describe --always --dirty
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE YURN_GIT_DESCRIPTION OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE YURN_GIT_FAILED ERROR_QUIET)
  if(NOT YURN_GIT_FAILED AND YURN_GIT_DESCRIPTION)
    string(APPEND YURN_BUILD_DESCRIPTION ", commit ${YURN_GIT_DESCRIPTION}")
  endif()
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/yurn_version.h.in ${PROJECT_BINARY_DIR}/generated/yurn_version.h @ONLY)

file(GLOB YURN_SIM_PROGRAM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sim/pty/*.cpp)
add_executable(yurn-sim ${YURN_SIM_PROGRAM_SOURCES})
target_link_libraries(yurn-sim PRIVATE yurn_sim CLI11::CLI11)
target_include_directories(yurn-sim PRIVATE ${PROJECT_BINARY_DIR}/generated)

file(GLOB YURN_CLI_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/*.cpp)
add_executable(yurn ${YURN_CLI_SOURCES})
target_link_libraries(yurn PRIVATE yurn_sim CLI11::CLI11)
target_include_directories(yurn PRIVATE ${PROJECT_BINARY_DIR}/generated)

install(TARGETS yurn yurn-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Man pages from the programs' own --help and --version.
find_program(YURN_HELP2MAN help2man)
if(YURN_HELP2MAN)
  set(YURN_MAN_PAGES "")
  # program|summary|the option that prints its whole help
  foreach(program_and_name "yurn|drive a contact smart-card reader and its cards|--help-all"
                           "yurn-sim|a virtual smart-card reader on a pseudo-terminal|--help")
    string(REPLACE "|" ";" parts "${program_and_name}")
    list(GET parts 0 program)
    list(GET parts 1 summary)
    list(GET parts 2 help_option)
    set(page ${PROJECT_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
      COMMAND ${YURN_HELP2MAN} --no-info --no-discard-stderr --name=${summary} --help-option=${help_option} --output=${page} $<TARGET_FILE:${program}>
      DEPENDS ${program}
      COMMENT "Man page of ${program}"
      VERBATIM)
    list(APPEND YURN_MAN_PAGES ${page})
  endforeach()
  add_custom_target(yurn_man_pages ALL DEPENDS ${YURN_MAN_PAGES})
  install(FILES ${YURN_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: the programs are built without man pages")
endif()

# Access to the reader's HID node and its USB-serial bridge for the plugdev group.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/60-yurn.rules DESTINATION lib/udev/rules.d)

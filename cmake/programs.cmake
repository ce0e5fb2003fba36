# SPDX-License-Identifier: MIT
# The programs beside the library: yurn (the CLI) and yurn-sim (the virtual
# reader on a pseudo-terminal), their man pages and the udev rules.
include(${PROJECT_SOURCE_DIR}/cmake/cli.cmake)

file(GLOB YURN_SIM_PROGRAM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sim/pty/*.cpp)
add_executable(yurn-sim ${YURN_SIM_PROGRAM_SOURCES})
target_link_libraries(yurn-sim PRIVATE yurn_sim CLI11::CLI11)
target_include_directories(yurn-sim PRIVATE ${PROJECT_BINARY_DIR}/generated)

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

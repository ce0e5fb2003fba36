# SPDX-License-Identifier: MIT
# The programs beside the library: yurn (the CLI) and yurn-sim (the virtual
# reader on a pseudo-terminal), their man pages, shell completions and the
# udev rules.
include(${PROJECT_SOURCE_DIR}/cmake/cli.cmake)

file(GLOB YURN_SIM_PROGRAM_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/sim/pty/*.cpp)
add_executable(yurn-sim ${YURN_SIM_PROGRAM_SOURCES})
target_link_libraries(yurn-sim PRIVATE yurn_sim CLI11::CLI11)
target_include_directories(yurn-sim PRIVATE ${PROJECT_BINARY_DIR}/generated)

install(TARGETS yurn yurn-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The written man pages and the shell completions.
include(${PROJECT_SOURCE_DIR}/cmake/tool_docs.cmake)

# Access to the reader's HID node and its USB-serial bridge for the plugdev group.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/60-yurn.rules DESTINATION lib/udev/rules.d)

# SPDX-License-Identifier: MIT
# The programs beside the library: yurn (the CLI) and yurn-sim (the virtual
# reader on a pseudo-terminal), their man pages, shell completions and the
# udev rules.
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

# The written man pages and the shell completions.
include(${PROJECT_SOURCE_DIR}/cmake/tool_docs.cmake)

# Access to the reader's HID node and its USB-serial bridge for the plugdev group.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/60-yurn.rules DESTINATION lib/udev/rules.d)

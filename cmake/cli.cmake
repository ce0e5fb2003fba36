# SPDX-License-Identifier: MIT
# The yurn CLI, on the library's static core and the system's own platform
# (termios or the Win32 calls); --sim puts the virtual reader in-process.
find_package(CLI11 QUIET)
if(NOT CLI11_FOUND AND CMAKE_CROSSCOMPILING)
  # CLI11 is headers only: a cross build takes the build machine's copy,
  # alone on the include path (the whole /usr/include would hide the
  # target system's own headers).
  find_path(YURN_CLI11_INCLUDE_DIR CLI/CLI.hpp NO_CMAKE_FIND_ROOT_PATH)
  if(NOT YURN_CLI11_INCLUDE_DIR)
    message(FATAL_ERROR "CLI11 not found (libcli11-dev)")
  endif()
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/cli11)
  file(CREATE_LINK ${YURN_CLI11_INCLUDE_DIR}/CLI ${PROJECT_BINARY_DIR}/cli11/CLI SYMBOLIC)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  target_include_directories(CLI11::CLI11 INTERFACE ${PROJECT_BINARY_DIR}/cli11)
elseif(NOT CLI11_FOUND)
  find_package(CLI11 REQUIRED)
endif()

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

if(WIN32)
  set(YURN_CLI_SYSTEM win32)
else()
  set(YURN_CLI_SYSTEM posix)
endif()
file(GLOB YURN_CLI_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/*.cpp
     ${PROJECT_SOURCE_DIR}/tools/os/${YURN_CLI_SYSTEM}/*.cpp)
add_executable(yurn ${YURN_CLI_SOURCES})
target_link_libraries(yurn PRIVATE yurn_sim CLI11::CLI11)
target_include_directories(yurn PRIVATE ${PROJECT_BINARY_DIR}/generated)
if(WIN32)
  # One file to copy: no runtime DLLs beside it.
  target_link_options(yurn PRIVATE -static -static-libgcc -static-libstdc++)
endif()

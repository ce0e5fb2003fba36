# SPDX-License-Identifier: MIT
# The names of the exports, as scripts/gen-def.py reads them from the
# declarations of api/yurn_32.h (the same reader makes the .def files).
# Reconfigures when the header or the reader changes.
function(yurn_export_names out)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/gen-def.py
            --header ${PROJECT_SOURCE_DIR}/api/yurn_32.h --form names --out -
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "scripts/gen-def.py could not read the export names of api/yurn_32.h")
  endif()
  string(REGEX REPLACE "\n$" "" listing "${listing}")
  string(REPLACE "\n" ";" names "${listing}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/api/yurn_32.h ${PROJECT_SOURCE_DIR}/scripts/gen-def.py)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The names of the exports, read from the declarations of api/yurn_32.h
# (every "YURN_API name(" in it). Reconfigures when the header changes.
function(yurn_export_names out)
  file(READ ${CMAKE_SOURCE_DIR}/api/yurn_32.h header)
  string(REGEX MATCHALL "YURN_API [A-Za-z_][A-Za-z0-9_]* *\\(" declarations "${header}")
  set(names "")
  foreach(declaration ${declarations})
    string(REGEX REPLACE "YURN_API ([A-Za-z0-9_]+).*" "\\1" name "${declaration}")
    list(APPEND names ${name})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/api/yurn_32.h)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

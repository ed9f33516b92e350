# Leaves exactly the named C functions visible in a shared library; every
# other symbol, those of the static libraries linked in included, stays
# inside it. GNU ld and lld take a version script; MSVC's linker takes a
# module-definition file.
function(talmo_export_only target)
  if(MSVC)
    set(_file "${CMAKE_CURRENT_BINARY_DIR}/${target}.def")
    list(JOIN ARGN "\n  " _names)
    file(CONFIGURE OUTPUT ${_file} CONTENT "EXPORTS\n  ${_names}\n")
    target_sources(${target} PRIVATE ${_file})
  else()
    set(_file "${CMAKE_CURRENT_BINARY_DIR}/${target}.map")
    list(JOIN ARGN ";\n    " _names)
    file(CONFIGURE OUTPUT ${_file} CONTENT "{\n  global:\n    ${_names};\n  local:\n    *;\n};\n")
    target_link_options(${target} PRIVATE "LINKER:--exclude-libs,ALL" "LINKER:--version-script=${_file}")
    set_target_properties(${target} PROPERTIES LINK_DEPENDS ${_file})
  endif()
endfunction()

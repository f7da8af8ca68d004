# Run by `cmake --install`: writes the desktop entry for the executable of this installation,
# then renews the desktop's caches when installing for real (no DESTDIR).
set(_root "$ENV{DESTDIR}")
set(_exe "${CMAKE_INSTALL_PREFIX}/bin/veltrano")

# The path as one quoted argument of Exec, the way src/platform/DesktopEntry.cpp writes it:
# ", `, $ and \ escaped for the quoting, that backslash escaped again for the string value,
# % doubled; a path with % goes through env, as GLib would not find it otherwise.
string(REPLACE "\\" "\\\\\\\\" _quoted "${_exe}")
foreach(_c "\"" "`" "$")
  string(REPLACE "${_c}" "\\\\${_c}" _quoted "${_quoted}")
endforeach()
string(REPLACE "%" "%%" _quoted "${_quoted}")
set(VELTRANO_EXEC "\"${_quoted}\"")
if(_exe MATCHES "%")
  set(VELTRANO_EXEC "env ${VELTRANO_EXEC}")
endif()

set(_entry "${_root}${CMAKE_INSTALL_PREFIX}/share/applications/${VELTRANO_APP_ID}.desktop")
message(STATUS "Installing: ${_entry}")
configure_file("${VELTRANO_DESKTOP_IN}" "${_entry}" @ONLY)

if(_root STREQUAL "")
  foreach(_tool IN ITEMS
          "update-mime-database;${CMAKE_INSTALL_PREFIX}/share/mime"
          "update-desktop-database;${CMAKE_INSTALL_PREFIX}/share/applications"
          "gtk-update-icon-cache;-qf;${CMAKE_INSTALL_PREFIX}/share/icons/hicolor")
    list(GET _tool 0 _name)
    find_program(_found ${_name})
    if(_found)
      execute_process(COMMAND ${_tool} OUTPUT_QUIET ERROR_QUIET)
    endif()
    unset(_found CACHE)
    unset(_found)
  endforeach()
endif()

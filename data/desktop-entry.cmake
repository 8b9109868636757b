# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the desktop entry, its Exec line naming the installed executable. The path
# is quoted and escaped as the freedesktop.org desktop entry format asks, so that a prefix
# with a space or another reserved character still gives a working menu entry:
# an argument with a reserved character goes in double quotes, inside which
# " ` $ and \ take a backslash; a % is doubled; then the value's own escapes
# (\\ for a backslash, \n \t \r) apply to the whole line.
# Run by cmake --install with NUMORA_DESKTOP_IN, NUMORA_DESKTOP_OUT,
# NUMORA_EXECUTABLE and NUMORA_APPLICATION_ID (the icon's name) set.

set(arg "${NUMORA_EXECUTABLE}")
string(REGEX MATCH "[ \t\n\"'\\<>~|&;$*?#()`]" reserved "${arg}")
if(NOT reserved STREQUAL "")
  string(REPLACE "\\" "\\\\" arg "${arg}")
  string(REPLACE "\"" "\\\"" arg "${arg}")
  string(REPLACE "`" "\\`" arg "${arg}")
  string(REPLACE "$" "\\$" arg "${arg}")
  set(arg "\"${arg}\"")
endif()
string(REPLACE "%" "%%" arg "${arg}")
string(REPLACE "\\" "\\\\" arg "${arg}")
string(REPLACE "\n" "\\n" arg "${arg}")
string(REPLACE "\t" "\\t" arg "${arg}")
string(REPLACE "\r" "\\r" arg "${arg}")
set(NUMORA_DESKTOP_EXEC "${arg}")
configure_file("${NUMORA_DESKTOP_IN}" "${NUMORA_DESKTOP_OUT}" @ONLY)

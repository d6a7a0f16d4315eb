cmake_minimum_required(VERSION 3.25)
# Writes a manual page from what the program's --help prints, so the two never disagree.
#   PROGRAM  the built program to ask
#   NAME     the page's name (pentravisor, pentravisor-cli)
#   SUMMARY  the one-line description
#   DESCRIPTION  the paragraph after the synopsis
#   VERSION, OUTPUT
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed")
endif()
# roff reads a leading "." or "'" as a request and "\" as an escape.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(TIMESTAMP today "%Y-%m-%d" UTC)
file(WRITE ${OUTPUT} ".TH ${NAME} 1 \"${today}\" \"Pentravisor ${VERSION}\" \"User Commands\"
.SH NAME
${NAME} \\- ${SUMMARY}
.SH DESCRIPTION
${DESCRIPTION}
.SH USAGE
.nf
${help}.fi
.SH FILES
.TP
.I ~/.local/share/Pentravisor/config.ini
program settings; [Network] ConnectTimeout and LowSpeedTime limit downloads
.TP
.I ~/.config/Corvanti/Pentravisor/registry.ini
recent sessions, logons and window settings
.SH SEE ALSO
The help pages installed under /usr/share/pentravisor/help/index.html.
")

# The independent readers that tests run on the files the library writes:
# Debian's interpreter (with python3-openpyxl and python3-html5lib) before
# any other on PATH, and LibreOffice.
find_program(VEXOR_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(VEXOR_SYSTEM_PYTHON3 python3)
find_program(VEXOR_SOFFICE NAMES soffice libreoffice)
if(NOT VEXOR_SOFFICE)
  set(VEXOR_SOFFICE soffice)
endif()

# Included by vexor_add_test_program for impexp; `name` is the test program.
# The read-back tests run the independent readers (Python's csv, html5lib,
# struct, LibreOffice) on the files they export.
include(${PROJECT_SOURCE_DIR}/cmake/VexorReadBackTools.cmake)
target_compile_definitions(${name} PRIVATE
  VX_READBACK_PYTHON3="${VEXOR_SYSTEM_PYTHON3}"
  VX_READBACK_SOFFICE="${VEXOR_SOFFICE}"
  VX_READBACK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

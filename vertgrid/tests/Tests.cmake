# Included by vexor_add_test_program for vertgrid; `name` is the test program.
# The read-back tests open the exported files with LibreOffice and openpyxl.
include(${PROJECT_SOURCE_DIR}/cmake/VexorReadBackTools.cmake)
target_compile_definitions(${name} PRIVATE
  VX_READBACK_PYTHON3="${VEXOR_SYSTEM_PYTHON3}"
  VX_READBACK_SOFFICE="${VEXOR_SOFFICE}"
  VX_READBACK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

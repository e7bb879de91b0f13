# Included by vexor_add_test_program for vertgrid; `name` is the test program.
# The read-back tests open the exported files with LibreOffice and openpyxl.
include(${PROJECT_SOURCE_DIR}/cmake/VexorReadBackTools.cmake)
target_compile_definitions(${name} PRIVATE
  VX_READBACK_PYTHON3="${VEXOR_SYSTEM_PYTHON3}"
  VX_READBACK_SOFFICE="${VEXOR_SOFFICE}"
  VX_READBACK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The end-to-end walk-through drives the grid with the demos' input; its
# real-window case runs under Xvfb with xdotool and keeps a picture.
target_link_libraries(${name} PRIVATE vexor_demo_input)
vexor_add_xvfb_test(vertgrid.display_under_xvfb ${name} --gtest_filter=*RealWindow*)
if(TEST vertgrid.display_under_xvfb)
  set_property(TEST vertgrid.display_under_xvfb APPEND PROPERTY ENVIRONMENT
    VX_DISPLAY_TESTS=1 VX_SCREENSHOT_DIR=${PROJECT_BINARY_DIR})
endif()

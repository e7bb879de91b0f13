# ---- virtual printer, page recorder and preview window ----
# The real-window check of the preview needs a display of its own: the xvfb
# run sets VX_DISPLAY_TESTS, and everything else in this program stays on
# the headless backend (the display tests skip without it).
vexor_add_xvfb_test(printing.preview_under_xvfb ${name} --gtest_filter=*PreviewDisplay*)
if(TEST printing.preview_under_xvfb)
  set_property(TEST printing.preview_under_xvfb APPEND PROPERTY ENVIRONMENT VX_DISPLAY_TESTS=1
    VX_PREVIEW_SCREENSHOT=${PROJECT_BINARY_DIR}/preview-screenshot.png)
endif()
# ---- end of virtual printer, page recorder and preview window ----

# The real-window check of the axis grid's border needs a display of its
# own: the xvfb run sets VX_DISPLAY_TESTS, and everything else in this
# program stays on the headless backend (the display tests skip without it).
vexor_add_xvfb_test(axisgrid.border_under_xvfb ${name} --gtest_filter=*AxisGridBorderDisplay*)
if(TEST axisgrid.border_under_xvfb)
  set_property(TEST axisgrid.border_under_xvfb APPEND PROPERTY ENVIRONMENT VX_DISPLAY_TESTS=1)
endif()

# The real-window checks of the axis grid (its border, the data hint, the
# in-place editor's pick list) need a display of their own: the xvfb run
# sets VX_DISPLAY_TESTS, and everything else in this program stays on the
# headless backend (the display tests skip without it).
vexor_add_xvfb_test(axisgrid.display_under_xvfb ${name}
  --gtest_filter=*AxisGridBorderDisplay*:AxisInplaceEditDisplay*:AxisGridDataHintDisplay*)
if(TEST axisgrid.display_under_xvfb)
  set_property(TEST axisgrid.display_under_xvfb APPEND PROPERTY ENVIRONMENT VX_DISPLAY_TESTS=1)
endif()

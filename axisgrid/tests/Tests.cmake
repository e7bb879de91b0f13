# --- the in-place editor in real windows -----------------------------------
# The xvfb run sets VX_DISPLAY_TESTS; in the ordinary run these tests skip.
vexor_add_xvfb_test(axisgrid.inplace_edit_display_under_xvfb ${name} --gtest_filter=AxisInplaceEditDisplay*)
if(TEST axisgrid.inplace_edit_display_under_xvfb)
  set_property(TEST axisgrid.inplace_edit_display_under_xvfb APPEND PROPERTY ENVIRONMENT VX_DISPLAY_TESTS=1)
endif()
# --- end of the in-place editor in real windows ----------------------------
# --- the data hint in real windows -------------------------------------------
vexor_add_xvfb_test(axisgrid.data_hint_display_under_xvfb ${name} --gtest_filter=AxisGridDataHintDisplay*)
if(TEST axisgrid.data_hint_display_under_xvfb)
  set_property(TEST axisgrid.data_hint_display_under_xvfb APPEND PROPERTY ENVIRONMENT VX_DISPLAY_TESTS=1)
endif()
# --- end of the data hint in real windows ------------------------------------

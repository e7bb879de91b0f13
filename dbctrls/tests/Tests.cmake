# The real-window checks of the data-aware edit need a display of their own:
# the xvfb run sets VX_DISPLAY_TESTS, and everything else in this program
# stays on the headless backend (the display tests skip without it).
vexor_add_xvfb_test(dbctrls.display_under_xvfb ${name} --gtest_filter=*DBEditDisplay*)
if(TEST dbctrls.display_under_xvfb)
  set_property(TEST dbctrls.display_under_xvfb APPEND PROPERTY ENVIRONMENT VX_DISPLAY_TESTS=1)
endif()

# Real keys and clicks on the date-time and number edits bound to a table.
vexor_add_xvfb_test(dbctrls.typing_under_xvfb ${name} --gtest_filter=*DBEditTypingDisplay*)
if(TEST dbctrls.typing_under_xvfb)
  set_property(TEST dbctrls.typing_under_xvfb APPEND PROPERTY ENVIRONMENT VX_DISPLAY_TESTS=1)
endif()

# The real-window checks of the data grid and its companions (the
# indicator title's menu, the filter list under the mouse) need a display
# of their own: the xvfb run sets VX_DISPLAY_TESTS, and everything else in
# this program stays on the headless backend (the display tests skip
# without it). Name such tests ...RealWindow... to have them run here.
vexor_add_xvfb_test(dbgrid.display_under_xvfb ${name} --gtest_filter=*RealWindow*)
if(TEST dbgrid.display_under_xvfb)
  set_property(TEST dbgrid.display_under_xvfb APPEND PROPERTY ENVIRONMENT VX_DISPLAY_TESTS=1)
endif()

# The server filtering and sorting of SQL-text data sets runs over the
# access layer's engines.
vexor_use_access_engines()

# The end-to-end walk-through shares its forms and steps with demos/dbgrid.
target_link_libraries(${name} PRIVATE vexor_dbgrid_demo)

# The filter row typed into with real keys (xdotool) in a real window, over
# the in-memory table and over an SQLite query.
vexor_add_xvfb_test(dbgrid.filter_row_under_xvfb ${name} --gtest_filter=*FilterRowUnderXvfb*)
if(TEST dbgrid.filter_row_under_xvfb)
  set_property(TEST dbgrid.filter_row_under_xvfb APPEND PROPERTY ENVIRONMENT VX_DISPLAY_TESTS=1)
endif()

# Included by vexor_add_test_program for pivot; `name` is the test program.

# The SQLite cross-check runs a Python script (python3's sqlite3 module) over
# the rows the test writes; the system's interpreter comes first.
find_program(VEXOR_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(VEXOR_SYSTEM_PYTHON3 python3)
target_compile_definitions(${name} PRIVATE
  VX_PYTHON3_EXECUTABLE="${VEXOR_SYSTEM_PYTHON3}"
  VX_PIVOT_SQLITE_GROUPBY_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/pivot_sqlite_groupby.py")

# The real-window check of the pivot grid needs a display of its own: the
# xvfb run sets VX_DISPLAY_TESTS, and the rest of the program stays on the
# headless backend. Such tests are named ...RealWindow...
vexor_add_xvfb_test(pivot.display_under_xvfb ${name} --gtest_filter=*RealWindow*)
if(TEST pivot.display_under_xvfb)
  set_property(TEST pivot.display_under_xvfb APPEND PROPERTY ENVIRONMENT VX_DISPLAY_TESTS=1)
endif()

# ---- the tests' print server ----
# One CUPS server per test run, in a folder of the build tree: a fixture
# starts it and stops it around printing.print_queues, which runs the cases
# that print to its queues one after the other (they share the queues and
# their device files), with TMPDIR a folder of the server's that must hold
# no job file at the end. Every other case stays on the PDF printer alone
# (cmake/NoPrintServer.cpp).
set(vx_cups_dir ${PROJECT_BINARY_DIR}/cups-server)
add_test(NAME printing.cups_start COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/cupsserver.sh start ${vx_cups_dir})
set_tests_properties(printing.cups_start PROPERTIES FIXTURES_SETUP printing_cups TIMEOUT 60)
add_test(NAME printing.cups_stop COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/cupsserver.sh stop ${vx_cups_dir})
set_tests_properties(printing.cups_stop PROPERTIES FIXTURES_CLEANUP printing_cups TIMEOUT 60)
add_test(NAME printing.print_queues COMMAND ${name} --gtest_filter=PrintQueuesTest.*)
set_tests_properties(printing.print_queues PROPERTIES FIXTURES_REQUIRED printing_cups TIMEOUT 300
  ENVIRONMENT "VX_BACKEND=headless;VX_CUPS_SERVER=${vx_cups_dir}/cups.sock;VX_CUPS_OUT=${vx_cups_dir}/out;TMPDIR=${vx_cups_dir}/tmp")
set(VEXOR_TEST_FILTER "-PrintQueuesTest.*")
# ---- end of the tests' print server ----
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

# The end-to-end form tests drive the form that vx-screenshot shows.
target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tools/vx-screenshot/FormScene.cpp)
target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
# GTK's own dialogs need a display of their own; the rest of the program
# stays on the headless backend (the dialog tests skip without the variable).
vexor_add_xvfb_test(vcl.gtk_dialogs_under_xvfb ${name} --gtest_filter=*GtkDialogs*)
if(TEST vcl.gtk_dialogs_under_xvfb)
  set_property(TEST vcl.gtk_dialogs_under_xvfb APPEND PROPERTY ENVIRONMENT VX_DISPLAY_TESTS=1)
endif()

# Controls in real windows (popup menus, the tree view), with real clicks
# from xdotool. Name such tests ...RealWindow... to have them run here.
vexor_add_xvfb_test(vcl.real_windows_under_xvfb ${name} --gtest_filter=*RealWindow*)
if(TEST vcl.real_windows_under_xvfb)
  set_property(TEST vcl.real_windows_under_xvfb APPEND PROPERTY ENVIRONMENT VX_DISPLAY_TESTS=1)
endif()

# The GTK backend's tests need its headers, and a display: under xvfb-run
# they get one of their own.
if(VEXOR_GTK_FOUND)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VEXOR_XTST REQUIRED IMPORTED_TARGET xtst x11 xfixes xext)
  target_link_libraries(${name} PRIVATE PkgConfig::VEXOR_GTK PkgConfig::VEXOR_CAIRO PkgConfig::VEXOR_XTST)
  target_compile_definitions(${name} PRIVATE VEXOR_HAVE_GTK=1)
  vexor_add_xvfb_test(backend.gtk_under_xvfb ${name} --gtest_filter=Gtk*)
  # The same display scaled by GDK (HiDPI): the tests of device pixels run
  # there; at scale 1 they skip.
  vexor_add_xvfb_test(backend.gtk_scaled_under_xvfb ${name} --gtest_filter=GtkScale*)
  if(TEST backend.gtk_scaled_under_xvfb)
    set_property(TEST backend.gtk_scaled_under_xvfb APPEND PROPERTY ENVIRONMENT GDK_SCALE=2)
  endif()
else()
  set_property(SOURCE ${PROJECT_SOURCE_DIR}/platform/backend/tests/GtkBackendTests.cpp
    ${PROJECT_SOURCE_DIR}/platform/backend/tests/GtkDialogsTests.cpp
    ${PROJECT_SOURCE_DIR}/platform/backend/tests/GtkWindowManagerTests.cpp
    TARGET_DIRECTORY ${name} PROPERTY HEADER_FILE_ONLY ON)
endif()

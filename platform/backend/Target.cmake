# The headless backend keeps window images in cairo image surfaces; the
# display backend shows them in GTK 3 windows when GTK is installed. Included
# inside vexor_add_runtime_library, where `target` names the library.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEXOR_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(${target} PRIVATE PkgConfig::VEXOR_CAIRO)
pkg_check_modules(VEXOR_GTK IMPORTED_TARGET gtk+-3.0)
if(VEXOR_GTK_FOUND)
  target_link_libraries(${target} PRIVATE PkgConfig::VEXOR_GTK)
  set_property(SOURCE
      ${PROJECT_SOURCE_DIR}/platform/backend/GtkBackend.cpp
      ${PROJECT_SOURCE_DIR}/platform/backend/GtkBackend.Input.cpp
      ${PROJECT_SOURCE_DIR}/platform/backend/GtkBackend.Clipboard.cpp
    TARGET_DIRECTORY ${target}
    APPEND PROPERTY COMPILE_DEFINITIONS VEXOR_HAVE_GTK=1)
  # GTK's headers stay out of the precompiled header of the other files.
  set_property(SOURCE
      ${PROJECT_SOURCE_DIR}/platform/backend/GtkBackend.cpp
      ${PROJECT_SOURCE_DIR}/platform/backend/GtkBackend.Input.cpp
      ${PROJECT_SOURCE_DIR}/platform/backend/GtkBackend.Clipboard.cpp
    TARGET_DIRECTORY ${target}
    PROPERTY SKIP_PRECOMPILE_HEADERS ON)
endif()

# The headless backend keeps window images in cairo image surfaces; the
# display backend shows them in GTK 3 windows when GTK is installed. Included
# inside vexor_add_runtime_library, where `target` names the library.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEXOR_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(${target} PRIVATE PkgConfig::VEXOR_CAIRO)
pkg_check_modules(VEXOR_GTK IMPORTED_TARGET gtk+-3.0)
if(VEXOR_GTK_FOUND)
  target_link_libraries(${target} PRIVATE PkgConfig::VEXOR_GTK)
  # Under X11 the backend calls Xlib and its shape extension itself; a
  # program linked against a static copy of the library needs them named.
  pkg_check_modules(VEXOR_X11 IMPORTED_TARGET x11 xext)
  if(VEXOR_X11_FOUND)
    target_link_libraries(${target} PRIVATE PkgConfig::VEXOR_X11)
  endif()
  # Every part of the GTK backend: GtkBackend.cpp and GtkBackend.<Topic>.cpp.
  file(GLOB VEXOR_GTK_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/backend/GtkBackend*.cpp)
  set_property(SOURCE
      ${VEXOR_GTK_SOURCES}
    TARGET_DIRECTORY ${target}
    APPEND PROPERTY COMPILE_DEFINITIONS VEXOR_HAVE_GTK=1)
  # GTK's headers stay out of the precompiled header of the other files.
  set_property(SOURCE
      ${VEXOR_GTK_SOURCES}
    TARGET_DIRECTORY ${target}
    PROPERTY SKIP_PRECOMPILE_HEADERS ON)
  # GTK's print dialogs come with its Unix printing module.
  pkg_check_modules(VEXOR_GTK_PRINT IMPORTED_TARGET gtk+-unix-print-3.0)
  if(VEXOR_GTK_PRINT_FOUND)
    target_link_libraries(${target} PRIVATE PkgConfig::VEXOR_GTK_PRINT)
    set_property(SOURCE ${PROJECT_SOURCE_DIR}/platform/backend/GtkBackend.Dialogs.cpp
      TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_DEFINITIONS VEXOR_HAVE_GTK_PRINT=1)
  endif()
endif()

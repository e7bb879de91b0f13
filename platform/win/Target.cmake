# The drawing layer paints with cairo and lays out text with pango, with
# fonts from fontconfig; FriBidi gives the bidirectional character types;
# image files are read with libpng and gdk-pixbuf.
# Included inside vexor_add_runtime_library, where `target` names the library.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEXOR_GDI REQUIRED IMPORTED_TARGET cairo pangocairo pangoft2 fontconfig freetype2 harfbuzz
                  fribidi libpng gdk-pixbuf-2.0)
target_link_libraries(${target} PRIVATE PkgConfig::VEXOR_GDI)

# The graphics classes read and write image files through gdk-pixbuf.
# Included inside vexor_add_runtime_library, where `target` names the library.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEXOR_PIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
target_link_libraries(${target} PRIVATE PkgConfig::VEXOR_PIXBUF)
# The printer lists the print server's queues and sends jobs to them
# through libcups (CMake's FindCups module, as no pkg-config file ships).
find_package(Cups REQUIRED)
target_link_libraries(${target} PRIVATE Cups::Cups)

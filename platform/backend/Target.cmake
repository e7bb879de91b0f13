# The headless backend keeps window images in cairo image surfaces. Included
# inside vexor_add_runtime_library, where `target` names the library.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEXOR_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(${target} PRIVATE PkgConfig::VEXOR_CAIRO)

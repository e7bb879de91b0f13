# Included by vexor_add_runtime_library, where `target` is the library:
# the files under resources/ become the library's compiled-in resources.
include(${PROJECT_SOURCE_DIR}/cmake/VexorResources.cmake)
vexor_embed_resources(${target} ${PROJECT_SOURCE_DIR}/resources)
# The zip archive class writes and reads zip files with libzip and deflates
# with zlib; the XML document object model is pugixml, and the pull reader
# of parts too large for a document is libxml2's text reader. All stay
# behind the platform's own headers.
# libzip through pkg-config: Debian's CMake package of it names tools that
# the -dev package does not install.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VEXOR_LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(pugixml REQUIRED)
pkg_check_modules(VEXOR_LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)
find_package(ZLIB REQUIRED)
target_link_libraries(${target} PRIVATE PkgConfig::VEXOR_LIBZIP pugixml::pugixml PkgConfig::VEXOR_LIBXML2 ZLIB::ZLIB)

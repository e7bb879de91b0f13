# The access layer talks to the engines' client libraries; nothing above
# platform/ includes their headers.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VX_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(VX_LIBPQ REQUIRED IMPORTED_TARGET libpq)
target_link_libraries(${target} PRIVATE PkgConfig::VX_SQLITE3 PkgConfig::VX_LIBPQ)
pkg_check_modules(VX_ODBC REQUIRED IMPORTED_TARGET odbc)
# libfbclient ships no pkg-config file.
find_library(VX_FBCLIENT fbclient REQUIRED)
target_link_libraries(${target} PRIVATE PkgConfig::VX_ODBC ${VX_FBCLIENT})

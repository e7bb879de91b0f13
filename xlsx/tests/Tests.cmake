# Included by vexor_add_test_program for xlsx; `name` is the test program.
find_package(GTest REQUIRED)
target_link_libraries(${name} PRIVATE GTest::gmock)

# Independent checks of the written packages: the test program saves its
# workbooks (and the expectations of the checked one) into a directory, then
# openpyxl reads them all and LibreOffice converts them all to CSV.
set(vx_xlsx_check_dir ${PROJECT_BINARY_DIR}/xlsx-check)
include(${PROJECT_SOURCE_DIR}/cmake/VexorReadBackTools.cmake)
add_test(NAME xlsx.check.write
  COMMAND sh -c "rm -rf '${vx_xlsx_check_dir}' && mkdir -p '${vx_xlsx_check_dir}' && exec \"$0\" --gtest_brief=1"
          $<TARGET_FILE:${name}>)
set_tests_properties(xlsx.check.write PROPERTIES FIXTURES_SETUP xlsx_check_files TIMEOUT 120
  ENVIRONMENT "VX_BACKEND=headless;VX_XLSX_CHECK_DIR=${vx_xlsx_check_dir}")
add_test(NAME xlsx.check.openpyxl
  COMMAND ${VEXOR_SYSTEM_PYTHON3} ${PROJECT_SOURCE_DIR}/xlsx/tests/check_openpyxl.py ${vx_xlsx_check_dir})
add_test(NAME xlsx.check.libreoffice
  COMMAND ${VEXOR_SYSTEM_PYTHON3} ${PROJECT_SOURCE_DIR}/xlsx/tests/check_libreoffice.py ${vx_xlsx_check_dir}
          ${VEXOR_SOFFICE})
set_tests_properties(xlsx.check.openpyxl xlsx.check.libreoffice PROPERTIES
  FIXTURES_REQUIRED xlsx_check_files TIMEOUT 300 RESOURCE_LOCK xlsx_check_dir)

# The reader's tests build zip files by hand (a member that inflates far
# beyond its size).
find_package(ZLIB REQUIRED)
target_link_libraries(${name} PRIVATE ZLIB::ZLIB)

# The reader's independent inputs are made in every run by openpyxl and
# converted by LibreOffice; the tests find the tools and the generator here.
target_compile_definitions(${name} PRIVATE
  VX_XLSX_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  VX_XLSX_TEST_PYTHON3="${VEXOR_SYSTEM_PYTHON3}"
  VX_XLSX_TEST_SOFFICE="${VEXOR_SOFFICE}")

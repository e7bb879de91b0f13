# Included by vexor_add_test_program for memtable; `name` is the test program.

# Independent check of the data-set text format: the test program exports a
# file, Python's csv module reads it and writes one of its own, and the test
# program imports that one.
set(vx_impexp_check_dir ${PROJECT_BINARY_DIR}/impexp-check)
find_program(VEXOR_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(VEXOR_SYSTEM_PYTHON3 python3)
add_test(NAME memtable.check.csv.export
  COMMAND sh -c "rm -rf '${vx_impexp_check_dir}' && mkdir -p '${vx_impexp_check_dir}' && exec \"$0\" --gtest_brief=1 --gtest_filter=DataSetTextCsvCheck.WritesFilesForPython"
          $<TARGET_FILE:${name}>)
add_test(NAME memtable.check.csv.python
  COMMAND ${VEXOR_SYSTEM_PYTHON3} ${PROJECT_SOURCE_DIR}/memtable/tests/check_csv.py ${vx_impexp_check_dir})
add_test(NAME memtable.check.csv.import
  COMMAND $<TARGET_FILE:${name}> --gtest_brief=1 --gtest_filter=DataSetTextCsvCheck.ReadsFilesOfPython)
set_tests_properties(memtable.check.csv.export PROPERTIES FIXTURES_SETUP impexp_csv_export TIMEOUT 60
  ENVIRONMENT "VX_BACKEND=headless;VX_IMPEXP_CHECK_DIR=${vx_impexp_check_dir}" RESOURCE_LOCK impexp_check_dir)
set_tests_properties(memtable.check.csv.python PROPERTIES FIXTURES_REQUIRED impexp_csv_export
  FIXTURES_SETUP impexp_csv_python TIMEOUT 60 RESOURCE_LOCK impexp_check_dir)
set_tests_properties(memtable.check.csv.import PROPERTIES FIXTURES_REQUIRED "impexp_csv_export;impexp_csv_python"
  TIMEOUT 60 ENVIRONMENT "VX_BACKEND=headless;VX_IMPEXP_CHECK_DIR=${vx_impexp_check_dir}" RESOURCE_LOCK impexp_check_dir)

# The SQL driver tests run over the access layer's engines.
vexor_use_access_engines()

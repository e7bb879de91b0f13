# The design tests run the design library on the headless host.
target_link_libraries(${name} PRIVATE vexor::design)
target_link_libraries(${support} PUBLIC vexor::design)
# Each test source compiles on its own: their file-local helpers and
# fixtures may share names.
file(GLOB design_test_sources RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/design/tests/*.cpp)
list(APPEND VEXOR_UNITY_EXCLUDED ${design_test_sources})
# The DB-service tests read a Firebird catalogue, the ADO design tests run
# over the ODBC drivers for SQLite and PostgreSQL: the access layer's engines.
vexor_use_access_engines()

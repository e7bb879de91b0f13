# One PostgreSQL cluster per test run: a fixture starts it before the first
# access test and removes it after the last. Its folder is fixed per build
# tree and short (a socket path has a small limit), so that the next start
# finds and removes what an interrupted run left.
string(MD5 vx_pg_hash "${PROJECT_BINARY_DIR}")
string(SUBSTRING "${vx_pg_hash}" 0 10 vx_pg_hash)
set(vx_pg_dir "/tmp/vxpg-${vx_pg_hash}")
add_test(NAME access.postgresql_start
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/pgcluster.sh start ${vx_pg_dir})
set_tests_properties(access.postgresql_start PROPERTIES FIXTURES_SETUP access_postgresql TIMEOUT 120)
add_test(NAME access.postgresql_stop
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/pgcluster.sh stop ${vx_pg_dir})
set_tests_properties(access.postgresql_stop PROPERTIES FIXTURES_CLEANUP access_postgresql)
set(VEXOR_TEST_PROPERTIES FIXTURES_REQUIRED access_postgresql
  ENVIRONMENT_MODIFICATION "VX_PG_CLUSTER=set:${vx_pg_dir}")

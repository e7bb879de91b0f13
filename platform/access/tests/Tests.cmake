# One PostgreSQL cluster per test run: a fixture starts it before the first
# access test and removes it after the last. Its folder is fixed per build
# tree and short (a socket path has a small limit), so that the next start
# finds and removes what an interrupted run left. The test processes keep
# their files in the run folder beside it ("<cluster>.run", their TMPDIR),
# which must be empty at the end.
string(MD5 vx_pg_hash "${PROJECT_BINARY_DIR}")
string(SUBSTRING "${vx_pg_hash}" 0 10 vx_pg_hash)
set(vx_pg_dir "/tmp/vxpg-${vx_pg_hash}")
set(vx_run_dir "${vx_pg_dir}.run")
set(vx_scripts ${CMAKE_CURRENT_LIST_DIR})
add_test(NAME access.postgresql_start COMMAND sh ${vx_scripts}/pgcluster.sh start ${vx_pg_dir})
add_test(NAME access.tmp_prepare COMMAND sh ${vx_scripts}/leftovers.sh prepare ${vx_run_dir})
set_tests_properties(access.postgresql_start access.tmp_prepare PROPERTIES FIXTURES_SETUP access_postgresql TIMEOUT 120)
add_test(NAME access.postgresql_stop COMMAND sh ${vx_scripts}/pgcluster.sh stop ${vx_pg_dir})
add_test(NAME access.no_leftovers COMMAND sh ${vx_scripts}/leftovers.sh check ${vx_run_dir} ${vx_pg_dir})
set_tests_properties(access.postgresql_stop access.no_leftovers PROPERTIES FIXTURES_CLEANUP access_postgresql)
set_tests_properties(access.no_leftovers PROPERTIES DEPENDS access.postgresql_stop)
set(VEXOR_TEST_PROPERTIES FIXTURES_REQUIRED access_postgresql
  ENVIRONMENT_MODIFICATION "VX_PG_CLUSTER=set:${vx_pg_dir}")

# As root, the engines also start as an unprivileged user: the program's own
# cluster and Firebird database, over every engine of the catalogue cases.
add_test(NAME access.unprivileged_user
  COMMAND sh ${vx_scripts}/asuser.sh $<TARGET_FILE:${name}> nobody
          "Engines/CursorDataSet.CatalogueNamesTravelAsValues/*" 5)
set_tests_properties(access.unprivileged_user PROPERTIES TIMEOUT 120)

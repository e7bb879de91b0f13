# The design tests run the design library on the headless host.
target_link_libraries(${name} PRIVATE vexor::design)
# Each test source compiles on its own: their file-local helpers and
# fixtures may share names.
file(GLOB design_test_sources RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/design/tests/*.cpp)
list(APPEND VEXOR_UNITY_EXCLUDED ${design_test_sources})
# The DB-service tests read a Firebird catalogue through the access layer's
# test support (its Firebird database; no server cluster needed).
target_sources(${name} PRIVATE
  ${PROJECT_SOURCE_DIR}/platform/access/tests/AccessTestSupport.cpp
  ${PROJECT_SOURCE_DIR}/platform/access/tests/AccessTestSupport.Firebird.cpp)
target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/platform/access/tests)

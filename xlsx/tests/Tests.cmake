# Included by vexor_add_test_program for xlsx; `name` is the test program.
find_package(GTest REQUIRED)
target_link_libraries(${name} PRIVATE GTest::gmock)

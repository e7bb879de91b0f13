# Included by vexor_add_test_program for planner; `name` is the test program.

# The data source reads its items from a query over the access layer's engines.
vexor_use_access_engines()

# The end-to-end walk-through shares its form and steps with demos/planner.
target_link_libraries(${name} PRIVATE vexor_planner_demo)

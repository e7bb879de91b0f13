# Included by vexor_add_test_program for planner; `name` is the test program.

# The data source reads its items from a query over the access layer's engines.
vexor_use_access_engines()

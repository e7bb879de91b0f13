# Included by vexor_add_test_program for drivers; `name` is the test program.

# The drivers run over the access layer's engines.
vexor_use_access_engines()

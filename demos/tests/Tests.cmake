# Included by vexor_add_test_program for demos; `name` is the test program.

# The demos' forms and steps, each demo an object library of its own
# (vexor_add_demo in demos/CMakeLists.txt).
get_property(vexor_demo_libraries GLOBAL PROPERTY VEXOR_DEMO_LIBRARIES)
target_link_libraries(${name} PRIVATE ${vexor_demo_libraries})

# The design tests run the design library on the headless host.
target_link_libraries(${name} PRIVATE vexor::design)

# The settings keeper reads and writes its JSON form with nlohmann-json, a
# header-only library kept out of the public headers. Included inside
# vexor_add_runtime_library, where `target` names the library.
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json)

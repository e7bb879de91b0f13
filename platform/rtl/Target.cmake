# Included by vexor_add_runtime_library, where `target` is the library:
# the files under resources/ become the library's compiled-in resources.
include(${PROJECT_SOURCE_DIR}/cmake/VexorResources.cmake)
vexor_embed_resources(${target} ${PROJECT_SOURCE_DIR}/resources)

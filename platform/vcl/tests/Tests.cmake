# The end-to-end form tests drive the form that vx-screenshot shows.
target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tools/vx-screenshot/FormScene.cpp)
target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})

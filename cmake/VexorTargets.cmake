# Helpers that turn the folder layout into targets: one runtime library built
# from the sources of every subsystem folder, one test program per folder.

set(VEXOR_WARNINGS -Wall -Wextra -Wsuggest-override)

include(${CMAKE_CURRENT_LIST_DIR}/VexorUnity.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/VexorTestSupport.cmake)

# A folder's public headers: every header but the *Internal.h ones, which
# only the folder's own sources include.
function(vexor_public_headers out dir)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h)
  list(FILTER headers EXCLUDE REGEX "Internal\\.h$")
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# vexor_layer_include_dir(<out> <dir>)
# The include folder of <dir>'s sources: <dir> itself whole and the public
# headers of the folders below it in VEXOR_RUNTIME_DIRS, as links under
# <build>/layers/<dir>. An include of a higher folder, or of another
# folder's internal header, is then not found and the build fails.
function(vexor_layer_include_dir out dir)
  string(REPLACE "/" "_" leaf ${dir})
  set(root ${PROJECT_BINARY_DIR}/layers/${leaf})
  set(${out} ${root} PARENT_SCOPE)
  get_property(done GLOBAL PROPERTY VEXOR_LAYER_${leaf})
  if(done)
    return()
  endif()
  set_property(GLOBAL PROPERTY VEXOR_LAYER_${leaf} ON)
  file(REMOVE_RECURSE ${root})
  get_filename_component(parent ${root}/${dir} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
  foreach(lower IN LISTS VEXOR_RUNTIME_DIRS)
    if(lower STREQUAL dir)
      break()
    endif()
    vexor_public_headers(headers ${lower})
    file(MAKE_DIRECTORY ${root}/${lower})
    foreach(header IN LISTS headers)
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${lower}/${name} SYMBOLIC)
    endforeach()
  endforeach()
endfunction()

# vexor_add_folder_sources(<target> <dir>...)
# Adds <dir>/*.cpp of each existing folder to <target>, with the link
# dependencies and generated sources its <dir>/Target.cmake names. The
# runtime library and the instrumented library of the fuzzers share it.
# Each folder's sources see only their own folder and the public headers of
# the folders below it (vexor_layer_include_dir); what links the target
# sees every folder.
function(vexor_add_folder_sources target)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${dir})
      file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
      file(GLOB dir_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h)
      target_sources(${target} PRIVATE ${dir_sources} ${dir_headers})
      vexor_layer_include_dir(layer ${dir})
      set_property(SOURCE ${dir_sources} APPEND PROPERTY INCLUDE_DIRECTORIES ${layer})
    endif()
  endforeach()
  # Sources made at build time (the embedded resources) include only the
  # lowest folder's headers.
  list(GET VEXOR_RUNTIME_DIRS 0 lowest)
  vexor_layer_include_dir(lowest_layer ${lowest})
  target_include_directories(${target}
    PRIVATE
      ${lowest_layer}
      ${PROJECT_BINARY_DIR}/generated
    INTERFACE
      $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
      $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>
      $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/vexor>)
  target_compile_features(${target} PUBLIC cxx_std_20)
  find_package(Threads REQUIRED)
  target_link_libraries(${target} PUBLIC Threads::Threads)
  # Folders may add their own link dependencies and generated sources.
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/Target.cmake)
      include(${PROJECT_SOURCE_DIR}/${dir}/Target.cmake)
    endif()
  endforeach()
endfunction()

# vexor_add_runtime_library(<target> <dir>...)
# Builds a shared library from <dir>/*.cpp of each existing folder.
function(vexor_add_runtime_library target)
  add_library(${target} SHARED)
  add_library(vexor::${target} ALIAS ${target})
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    EXPORT_NAME ${target})
  target_compile_options(${target} PRIVATE ${VEXOR_WARNINGS})
  target_precompile_headers(${target} PRIVATE
    <string> <vector> <memory> <functional> <algorithm> <map> <unordered_map>
    <cstdint> <cmath> <stdexcept> <mutex>)
  vexor_add_folder_sources(${target} ${ARGN})
  if(VEXOR_SANITIZE)
    # A program that links the instrumented library needs the sanitizers' runtimes.
    target_link_options(${target} INTERFACE -fsanitize=address,undefined)
  endif()
  vexor_unity_batches(${target})
  set(VEXOR_INSTALL_HEADER_DIRS ${ARGN} PARENT_SCOPE)
endfunction()

# vexor_scale_test_timeouts()
# At the end of the calling directory, every TIMEOUT of a test registered
# there is multiplied by VEXOR_TEST_TIMEOUT_FACTOR. Once per directory; the
# discovered GoogleTest cases take the factor where they are discovered.
function(vexor_scale_test_timeouts)
  get_property(deferred DIRECTORY PROPERTY VEXOR_TEST_TIMEOUTS_SCALED)
  if(deferred OR VEXOR_TEST_TIMEOUT_FACTOR EQUAL 1)
    return()
  endif()
  set_property(DIRECTORY PROPERTY VEXOR_TEST_TIMEOUTS_SCALED ON)
  cmake_language(DEFER CALL vexor_scale_directory_test_timeouts)
endfunction()

function(vexor_scale_directory_test_timeouts)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT timeout)
    if(timeout)
      math(EXPR timeout "${timeout} * ${VEXOR_TEST_TIMEOUT_FACTOR}")
      set_tests_properties(${test} PROPERTIES TIMEOUT ${timeout})
    endif()
  endforeach()
endfunction()

# The settings that test programs and their support sources compile with.
function(vexor_test_compile_settings target)
  target_compile_options(${target} PRIVATE ${VEXOR_WARNINGS})
  target_compile_definitions(${target} PRIVATE
    VEXOR_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/testdata"
    VEXOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VEXOR_NO_PRINT_SERVER="${PROJECT_BINARY_DIR}/no-print-server/cups.sock")
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <string> <vector>)
endfunction()

# vexor_link_test_support(<program> <dir>...)
# <program> links the test support of each <dir> and of everything that
# support uses in turn, each once. The sources of a support with sources
# are in every program that uses it, as if they were the program's own, so
# what they set up at start-up (a test environment, an engine, the run's
# temporary folder) is there too.
function(vexor_link_test_support program)
  get_property(linked TARGET ${program} PROPERTY VEXOR_LINKED_TEST_SUPPORT)
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue dir)
    get_filename_component(leaf ${dir} NAME)
    set(support vexor_${leaf}_test_support)
    if(support IN_LIST linked OR NOT TARGET ${support})
      continue()
    endif()
    list(APPEND linked ${support})
    target_link_libraries(${program} PRIVATE ${support})
    get_property(uses GLOBAL PROPERTY VEXOR_TEST_SUPPORT_USES_${leaf})
    list(APPEND queue ${uses})
  endwhile()
  set_property(TARGET ${program} PROPERTY VEXOR_LINKED_TEST_SUPPORT ${linked})
endfunction()

# vexor_check_test_support_layers(<dir> <file>...)
# Stops the configuration when a file of <dir>'s tests includes the test
# support of a folder above <dir> in VEXOR_TEST_LAYERS.
function(vexor_check_test_support_layers dir)
  vexor_test_support_faults(faults ${dir} "${VEXOR_TEST_LAYERS}" ${ARGN})
  if(faults)
    list(JOIN faults "\n  " faults)
    message(FATAL_ERROR "the tests of ${dir} use the test support of a higher folder:\n  ${faults}")
  endif()
endfunction()

# vexor_add_test_support(<dir>)
# The test support of <dir> (see VexorTestSupport.cmake) as the target
# vexor_<leaf>_test_support: an INTERFACE library when it is headers only,
# else an OBJECT library that compiles its sources once for every program
# (vexor_link_test_support links its objects into each). It links the
# support of the lower folders it includes, for their settings; a program
# links the objects of them all.
function(vexor_add_test_support dir)
  vexor_test_support_files(headers sources ${PROJECT_SOURCE_DIR}/${dir}/tests)
  if(NOT headers)
    return()
  endif()
  get_filename_component(leaf ${dir} NAME)
  set(support vexor_${leaf}_test_support)
  if(sources)
    add_library(${support} OBJECT ${sources})
    set(scope PUBLIC)
    vexor_test_compile_settings(${support})
  else()
    add_library(${support} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_sources(${support} ${scope} FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${headers})
  target_link_libraries(${support} ${scope} vexor::vexor GTest::gtest)
  vexor_check_test_support_layers(${dir} ${headers} ${sources})
  vexor_test_support_uses(used ${dir} ${headers} ${sources})
  set_property(GLOBAL PROPERTY VEXOR_TEST_SUPPORT_USES_${leaf} ${used})
  foreach(lower IN LISTS used)
    get_filename_component(lower_leaf ${lower} NAME)
    if(TARGET vexor_${lower_leaf}_test_support)
      target_link_libraries(${support} ${scope} vexor_${lower_leaf}_test_support)
    endif()
  endforeach()
endfunction()

# vexor_add_test_program(<dir>)
# One GoogleTest program per folder, from the test files of <dir>/tests/;
# its name is the folder's last component followed by _tests
# (platform/rtl -> rtl_tests). It links the folder's test support and that
# of the lower folders its test files include.
function(vexor_add_test_program dir)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${dir}/tests)
    return()
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/tests/*.cpp)
  vexor_test_support_files(support_headers support_sources ${PROJECT_SOURCE_DIR}/${dir}/tests)
  if(support_sources)
    list(REMOVE_ITEM test_sources ${support_sources})
  endif()
  if(NOT test_sources)
    return()
  endif()
  get_filename_component(leaf ${dir} NAME)
  set(name ${leaf}_tests)
  vexor_add_test_support(${dir})
  set(support vexor_${leaf}_test_support)
  # NoPrintServer.cpp keeps the tests off the machine's print server.
  add_executable(${name} ${test_sources} ${PROJECT_SOURCE_DIR}/cmake/NoPrintServer.cpp)
  target_link_libraries(${name} PRIVATE vexor::vexor GTest::gtest GTest::gtest_main)
  vexor_test_compile_settings(${name})
  vexor_check_test_support_layers(${dir} ${test_sources})
  vexor_test_support_uses(used ${dir} ${test_sources})
  vexor_link_test_support(${name} ${dir} ${used})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  # A folder's Tests.cmake may add tests and set VEXOR_TEST_PROPERTIES for
  # the program's tests (a fixture, say), and VEXOR_TEST_FILTER to leave
  # cases out of the discovered tests (a gtest filter: cases it runs itself).
  # `name` is the program there, `support` the folder's support target.
  set(VEXOR_TEST_PROPERTIES)
  set(VEXOR_TEST_FILTER)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/tests/Tests.cmake)
    include(${PROJECT_SOURCE_DIR}/${dir}/tests/Tests.cmake)
  endif()
  vexor_unity_batches(${name})
  if(support_sources)
    vexor_unity_batches(${support})
  endif()
  # The tests stay on the headless backend even where a display is, which a
  # program's TApplication::Initialize would otherwise pick.
  math(EXPR timeout "120 * ${VEXOR_TEST_TIMEOUT_FACTOR}")
  math(EXPR discovery_timeout "5 * ${VEXOR_TEST_TIMEOUT_FACTOR}")
  gtest_discover_tests(${name}
    TEST_PREFIX "${leaf}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT ${discovery_timeout}
    TEST_FILTER "${VEXOR_TEST_FILTER}"
    PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "VX_BACKEND=headless"
               ${VEXOR_TEST_PROPERTIES})
endfunction()

# vexor_add_xvfb_test(<test name> <program target> <argument>...)
# A test that needs a display: the program runs under `xvfb-run -a` with an X
# server of its own. Without xvfb-run the test is not registered (the
# program's display tests then skip themselves in the ordinary run).
function(vexor_add_xvfb_test test_name program)
  find_program(VEXOR_XVFB_RUN xvfb-run)
  if(NOT VEXOR_XVFB_RUN)
    message(STATUS "xvfb-run not found: ${test_name} is skipped")
    return()
  endif()
  vexor_scale_test_timeouts()
  add_test(NAME ${test_name}
    COMMAND ${VEXOR_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${program}> ${ARGN})
  # Exit code 77 says "nothing to check here" (e.g. no display after all).
  set_tests_properties(${test_name} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "VX_BACKEND=;GDK_BACKEND=x11;GSETTINGS_BACKEND=memory")
endfunction()

# vexor_use_access_engines()
# In a folder's Tests.cmake: the program's tests run over the access layer's
# engines. It links their test support, and PostgreSQL comes from the access
# tests' cluster fixture (the folders platform/access/tests/Tests.cmake uses).
macro(vexor_use_access_engines)
  vexor_link_test_support(${name} platform/access)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/platform/access/tests)
  string(MD5 vx_access_pg_hash "${PROJECT_BINARY_DIR}")
  string(SUBSTRING "${vx_access_pg_hash}" 0 10 vx_access_pg_hash)
  set(VEXOR_TEST_PROPERTIES FIXTURES_REQUIRED access_postgresql
    ENVIRONMENT_MODIFICATION "VX_PG_CLUSTER=set:/tmp/vxpg-${vx_access_pg_hash}")
endmacro()

# vexor_install_package(<target>...)
# Installs the libraries, their headers and a package configuration so that
# an application can find_package(Vexor) and link vexor::vexor (and the
# design library vexor::design).
function(vexor_install_package)
  include(CMakePackageConfigHelpers)
  install(TARGETS ${ARGN} EXPORT VexorTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vexor)
  foreach(dir IN LISTS VEXOR_INSTALL_HEADER_DIRS)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${dir})
      install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vexor/${dir}
        FILES_MATCHING PATTERN "*.h" PATTERN "*Internal.h" EXCLUDE PATTERN "tests" EXCLUDE)
    endif()
  endforeach()
  install(EXPORT VexorTargets NAMESPACE vexor:: FILE VexorTargets.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Vexor)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VexorConfig.cmake.in
    ${PROJECT_BINARY_DIR}/VexorConfig.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Vexor)
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/VexorConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/VexorConfig.cmake ${PROJECT_BINARY_DIR}/VexorConfigVersion.cmake
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Vexor)
  export(EXPORT VexorTargets NAMESPACE vexor:: FILE ${PROJECT_BINARY_DIR}/VexorTargets.cmake)
endfunction()

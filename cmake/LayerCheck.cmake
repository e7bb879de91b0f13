# Checks that the build keeps its layers: a source of one folder (grids)
# compiles with the headers of a lower folder (toolctrls) and fails to
# build with a header of a higher one (memtable) or with another folder's
# internal header, as the library's own sources are compiled; and the
# in-memory table stands on the data-set features, below the data grid.
# And that a folder's tests and test support use only their own folder's
# support and that of the folders below (the rule the configuration applies
# to every test program), on planted files and then on the tests as they are.
# Run by ctest through cmake -P.
foreach(v WORK_DIR CXX LAYERS_DIR INCLUDES SOURCE_DIR TEST_LAYERS)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "LayerCheck.cmake needs -D${v}=...")
  endif()
endforeach()

string(REPLACE "|" ";" includes "${INCLUDES}")
set(system_flags)
foreach(dir IN LISTS includes)
  if(NOT dir MATCHES "^${LAYERS_DIR}" AND NOT dir STREQUAL "/usr/include")
    list(APPEND system_flags -isystem ${dir})
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK_DIR})

# compile(<folder> <header> <out: result> <out: errors>): <header> included
# as a source of <folder> includes it.
function(compile folder header result errors)
  string(REGEX REPLACE "[/.]" "_" name "${folder}_${header}")
  file(WRITE ${WORK_DIR}/${name}.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${LAYERS_DIR}/${folder} ${system_flags}
                          ${WORK_DIR}/${name}.cpp RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(${result} ${rc} PARENT_SCOPE)
  set(${errors} "${err}" PARENT_SCOPE)
endfunction()

# expect_layer(<folder> SEES <header>... HIDES <header>...)
function(expect_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SEES;HIDES")
  foreach(header IN LISTS arg_SEES)
    compile(${folder} ${header} rc err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "a ${folder} source cannot include ${header} of a lower folder:\n${err}")
    endif()
  endforeach()
  foreach(header IN LISTS arg_HIDES)
    compile(${folder} ${header} rc err)
    if(rc EQUAL 0)
      message(FATAL_ERROR "a ${folder} source built with ${header}, which its layer must not see")
    endif()
    if(NOT err MATCHES "${header}' file not found|${header}: No such file")
      message(FATAL_ERROR "including ${header} from ${folder} failed for another reason:\n${err}")
    endif()
  endforeach()
endfunction()

expect_layer(grids SEES toolctrls/ToolCtrlsVx.h HIDES memtable/MemTableVx.h toolctrls/ToolCtrlsVxInternal.h)
expect_layer(memtable SEES dbfeatures/DBUtilsVx.h HIDES dbgrid/DBGridVx.h dbfeatures/DBUtilsVxInternal.h)
message(STATUS "the layers hold: up and internal includes fail, down ones build")
# The runtime never sees the design library; the design library sees the runtime.
expect_layer(planner HIDES design/DesignerHost.h design/IdeInterfaces.h)
expect_layer(design SEES planner/PlannersVx.h grids/ObjectInspectorVx.h)

# The test support's layers, checked with the configuration's own rule.
include(${CMAKE_CURRENT_LIST_DIR}/VexorTestSupport.cmake)
string(REPLACE "|" ";" test_layers "${TEST_LAYERS}")

# expect_support(<folder> <file text> <number of faults>): a file of
# <folder>'s tests that says <file text> breaks the rule that many times.
function(expect_support folder text count)
  string(REGEX REPLACE "[/.]" "_" name "${folder}")
  set(file ${WORK_DIR}/support/${name}/Planted.h)
  file(WRITE ${file} "${text}")
  vexor_test_support_faults(faults ${folder} "${test_layers}" ${file})
  list(LENGTH faults found)
  if(NOT found EQUAL count)
    message(FATAL_ERROR "a ${folder} test file with\n${text}\nbreaks the support's layers ${found} times, not ${count}")
  endif()
endfunction()

expect_support(memtable "#include \"dbgrid/tests/DBGridTestSupport.h\"\n" 1)
expect_support(impexp "#include \"dbgrid/tests/DBGridTestSupport.h\"\n  #  include \"impexp/tests/ExportTestSupport.h\"\n" 0)
expect_support(grids "#include \"platform/rtl/tests/TestHelpers.h\"\n#include \"design/tests/DesignTestSupport.h\"\n" 1)
# A folder outside the layers is no lower folder.
expect_support(grids "#include \"nowhere/tests/Some.h\"\n" 1)

set(faults)
foreach(folder IN LISTS test_layers)
  file(GLOB files ${SOURCE_DIR}/${folder}/tests/*.h ${SOURCE_DIR}/${folder}/tests/*.cpp)
  if(files)
    vexor_test_support_faults(found ${folder} "${test_layers}" ${files})
    list(APPEND faults ${found})
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "test support of a higher folder used:\n  ${faults}")
endif()
message(STATUS "the test support keeps its layers")

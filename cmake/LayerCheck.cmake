# Checks that the build keeps its layers: a source of one folder (grids)
# compiles with the headers of a lower folder (toolctrls) and fails to
# build with a header of a higher one (memtable) or with another folder's
# internal header, as the library's own sources are compiled; and the
# in-memory table stands on the data-set features, below the data grid.
# Run by ctest through cmake -P.
foreach(v WORK_DIR CXX LAYERS_DIR INCLUDES)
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

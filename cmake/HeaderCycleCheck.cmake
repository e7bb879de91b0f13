# Checks that no two headers of one folder include each other, directly or
# through other headers of the folder: for every folder of DIRS (its own
# *.h files, tests/ aside) it follows the quoted includes that name a
# header of the same folder and fails on every header that reaches itself.
# It first proves itself on a small cycle it writes under WORK_DIR.
# Run by ctest through cmake -P.
cmake_minimum_required(VERSION 3.20)
foreach(v SOURCE_DIR WORK_DIR DIRS)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "HeaderCycleCheck.cmake needs -D${v}=...")
  endif()
endforeach()

# The list comes joined with "|", so that ctest passes it as one argument.
string(REPLACE "|" ";" dirs "${DIRS}")

# The headers of folder <dir> under <root> that <header> includes, in <out>.
function(folder_includes root dir header out)
  file(STRINGS ${root}/${dir}/${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(found)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" path "${line}")
    # The folder's own headers are included by their path from the source
    # root; a bare name is the including header's neighbour.
    if(path MATCHES "^${dir}/([^/]+\\.h)$")
      list(APPEND found ${CMAKE_MATCH_1})
    elseif(path MATCHES "^[^/]+\\.h$" AND EXISTS ${root}/${dir}/${path})
      list(APPEND found ${path})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# find_cycles(<root> <dirs> <out: headers in a cycle> <out: headers seen>)
function(find_cycles root dirs cycles_out checked_out)
  set(cycles)
  set(checked 0)
  foreach(dir IN LISTS dirs)
    file(GLOB headers LIST_DIRECTORIES false RELATIVE ${root}/${dir} ${root}/${dir}/*.h)
    foreach(header IN LISTS headers)
      string(MAKE_C_IDENTIFIER "${header}" id)
      folder_includes(${root} ${dir} ${header} edges_${id})
    endforeach()
    foreach(header IN LISTS headers)
      math(EXPR checked "${checked} + 1")
      # Walk what the header reaches; reaching itself is a cycle.
      string(MAKE_C_IDENTIFIER "${header}" id)
      set(reached)
      set(pending ${edges_${id}})
      while(pending)
        list(POP_FRONT pending next)
        if(next IN_LIST reached)
          continue()
        endif()
        list(APPEND reached ${next})
        string(MAKE_C_IDENTIFIER "${next}" next_id)
        list(APPEND pending ${edges_${next_id}})
      endwhile()
      if(header IN_LIST reached)
        list(APPEND cycles "${dir}/${header}")
      endif()
    endforeach()
  endforeach()
  set(${cycles_out} ${cycles} PARENT_SCOPE)
  set(${checked_out} ${checked} PARENT_SCOPE)
endfunction()

# The check itself finds a cycle of three headers, and not the header that
# only includes one of them.
set(probe ${WORK_DIR}/probe)
file(REMOVE_RECURSE ${probe})
file(WRITE ${probe}/p/A.h "#include \"p/B.h\"\n")
file(WRITE ${probe}/p/B.h "#include \"C.h\"\n")
file(WRITE ${probe}/p/C.h "#pragma once\n#include \"p/A.h\"\n")
file(WRITE ${probe}/p/D.h "#include \"p/A.h\"\n")
find_cycles(${probe} p probe_cycles probe_checked)
if(NOT probe_cycles STREQUAL "p/A.h;p/B.h;p/C.h")
  message(FATAL_ERROR "the check finds \"${probe_cycles}\" in a probe whose cycle is p/A.h, p/B.h, p/C.h")
endif()

find_cycles(${SOURCE_DIR} "${dirs}" cycles checked)
if(cycles)
  list(JOIN cycles "\n  " text)
  message(FATAL_ERROR "headers that include themselves through their folder's headers:\n  ${text}")
endif()
if(checked LESS 10)
  message(FATAL_ERROR "only ${checked} headers found under ${DIRS}")
endif()
message(STATUS "${checked} headers, no include cycle within a folder")

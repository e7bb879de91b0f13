# What a folder's tests share: its test support, told apart from its test
# files by name, and which other folders' support it uses. Included by
# VexorTargets.cmake to build the support targets, and by LayerCheck.cmake to
# check the support's layers the same way.
#
# Support is every header in <folder>/tests/ and every source there whose
# name up to the first dot is one of those headers' (AccessTestSupport.h
# with AccessTestSupport.cpp and AccessTestSupport.Firebird.cpp); every
# other source there is a test file.

# vexor_test_support_files(<out headers> <out sources> <tests folder>)
function(vexor_test_support_files headers_out sources_out tests_dir)
  file(GLOB headers CONFIGURE_DEPENDS ${tests_dir}/*.h)
  file(GLOB sources CONFIGURE_DEPENDS ${tests_dir}/*.cpp)
  set(stems)
  foreach(header IN LISTS headers)
    get_filename_component(stem ${header} NAME_WE)
    list(APPEND stems ${stem})
  endforeach()
  set(support_sources)
  foreach(src IN LISTS sources)
    get_filename_component(stem ${src} NAME_WE)
    if(stem IN_LIST stems)
      list(APPEND support_sources ${src})
    endif()
  endforeach()
  set(${headers_out} ${headers} PARENT_SCOPE)
  set(${sources_out} ${support_sources} PARENT_SCOPE)
endfunction()

# vexor_test_support_includes(<out> <file>)
# The support headers that <file> includes ("dbgrid/tests/DBGridTestSupport.h").
function(vexor_test_support_includes out file)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/tests/[^\"]*\"")
  set(headers)
  foreach(line IN LISTS lines)
    if(line MATCHES "\"([^\"]*/tests/[^\"]*)\"")
      list(APPEND headers ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# vexor_test_support_uses(<out> <folder> <file>...)
# The other folders whose support <file>s include, each once, in the order
# met.
function(vexor_test_support_uses out dir)
  set(used)
  foreach(file IN LISTS ARGN)
    vexor_test_support_includes(headers ${file})
    foreach(header IN LISTS headers)
      string(REGEX REPLACE "/tests/.*" "" folder ${header})
      if(NOT folder STREQUAL dir AND NOT folder IN_LIST used)
        list(APPEND used ${folder})
      endif()
    endforeach()
  endforeach()
  set(${out} ${used} PARENT_SCOPE)
endfunction()

# vexor_test_support_faults(<out> <folder> <layers> <file>...)
# The includes of <file>s (of <folder>'s tests) that reach support which is
# not <folder>'s own or of a folder before it in <layers> (a list, lowest
# first), as lines "<file>: <include>".
function(vexor_test_support_faults out dir layers)
  list(FIND layers ${dir} own)
  set(faults)
  foreach(file IN LISTS ARGN)
    vexor_test_support_includes(headers ${file})
    foreach(header IN LISTS headers)
      string(REGEX REPLACE "/tests/.*" "" folder ${header})
      list(FIND layers ${folder} used)
      if(NOT folder STREQUAL dir AND (used EQUAL -1 OR own EQUAL -1 OR used GREATER own))
        list(APPEND faults "${file}: ${header}")
      endif()
    endforeach()
  endforeach()
  set(${out} ${faults} PARENT_SCOPE)
endfunction()

# Unity batches: the sources of a target are compiled a few at a time, each
# batch one generated .cpp that includes them, so that the common headers are
# parsed once per batch instead of once per source. The batches follow the
# sources' order (folder by folder, file names sorted), and a batch never
# spans two folders. The header checks (ctest -R headers) still compile every
# public header alone, so a batch cannot hide a missing include for long.

set(VEXOR_UNITY_BATCH 8 CACHE STRING
  "Sources per unity batch of the library and the test programs (0: every source on its own)")

# The settings a source may have of its own.
set(VEXOR_UNITY_SOURCE_PROPERTIES COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS
  INCLUDE_DIRECTORIES SKIP_PRECOMPILE_HEADERS)

# Folders whose batches are smaller: a rebuild after touching one of their
# sources recompiles its batch, and the data grid's sources are edited most
# and are heavy (<folder>=<sources per batch>).
set(VEXOR_UNITY_FOLDER_BATCH dbgrid=4)

# Sources that never join a batch, each for the reason given beside it.
# "heavy": it takes 15 s or more alone, most of it generating code, which a
# batch does not share; alone it keeps its batch's rebuild short.
set(VEXOR_UNITY_EXCLUDED
  platform/vcl/ComCtrls.Published.cpp    # heavy
  platform/vcl/StdCtrls.Published.cpp    # heavy
  platform/vcl/ExtCtrls.Panels.cpp       # heavy
  dbgrid/DBGridVx.Grid.cpp               # heavy
  vertgrid/DBVertGridsVx.cpp             # heavy
  vertgrid/DBVertGridsVx.Rows.cpp        # heavy
  pivot/PivotGridsVx.Control.cpp         # heavy
)

# Sources that batch only with each other (regular expressions over the path
# from the top folder), each group for the reason given above it.
# The GTK backend's tests include X11's headers, whose macros (KeyPress,
# None, Status) would break any source after them.
set(VEXOR_UNITY_APART
  "^platform/backend/tests/Gtk[^/]*\\.cpp$"
)

# vexor_unity_batches(<target>)
# Replaces the target's batchable .cpp sources by batches of
# VEXOR_UNITY_BATCH. Generated sources and those VEXOR_UNITY_EXCLUDED names
# stay on their own; sources with compile settings of their own batch only
# with sources of the same settings.
function(vexor_unity_batches target)
  if(NOT VEXOR_UNITY_BATCH OR VEXOR_UNITY_BATCH LESS 2)
    file(REMOVE_RECURSE ${PROJECT_BINARY_DIR}/unity/${target})
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(folders)
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$" OR NOT IS_ABSOLUTE "${src}")
      continue()
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    string(FIND "${src}" "${PROJECT_BINARY_DIR}/" in_build)
    if(rel MATCHES "^\\.\\./" OR in_build EQUAL 0 OR rel IN_LIST VEXOR_UNITY_EXCLUDED)
      continue()
    endif()
    # Sources with settings of their own batch with those that have the
    # same settings, and the batch takes them on.
    set(settings)
    foreach(prop IN LISTS VEXOR_UNITY_SOURCE_PROPERTIES)
      get_source_file_property(value ${src} ${prop})
      if(value)
        list(APPEND settings "${prop}=${value}")
      endif()
    endforeach()
    get_source_file_property(generated ${src} GENERATED)
    get_source_file_property(header_only ${src} HEADER_FILE_ONLY)
    if(generated OR header_only)
      continue()
    endif()
    foreach(apart IN LISTS VEXOR_UNITY_APART)
      if(rel MATCHES "${apart}")
        list(APPEND settings "apart=${apart}")
      endif()
    endforeach()
    get_filename_component(folder ${rel} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(settings)
      string(MD5 hash "${settings}")
      string(SUBSTRING ${hash} 0 8 hash)
      string(APPEND key "_${hash}")
    endif()
    if(NOT key IN_LIST folders)
      list(APPEND folders ${key})
      set(folder_${key} ${folder})
      set(sources_${key})
    endif()
    list(APPEND sources_${key} ${src})
  endforeach()
  set(batch_dir ${PROJECT_BINARY_DIR}/unity/${target})
  set(written)
  set(any_batch FALSE)
  foreach(key IN LISTS folders)
    list(LENGTH sources_${key} count)
    if(count LESS 2)
      continue()
    endif()
    set(size ${VEXOR_UNITY_BATCH})
    foreach(entry IN LISTS VEXOR_UNITY_FOLDER_BATCH)
      if(entry MATCHES "^([^=]+)=([0-9]+)$")
        if("${folder_${key}}" STREQUAL "${CMAKE_MATCH_1}" AND CMAKE_MATCH_2 LESS size)
          set(size ${CMAKE_MATCH_2})
        endif()
      endif()
    endforeach()
    set(any_batch TRUE)
    set(index 0)
    set(batch 0)
    set(text)
    foreach(src IN LISTS sources_${key})
      # Each source names the batch that takes its place: the first of a
      # batch the batch itself, the others nothing.
      string(MAKE_C_IDENTIFIER "${src}" id)
      if(text)
        set(replace_${id} "")
      else()
        set(replace_${id} ${batch_dir}/${key}_${batch}.cpp)
      endif()
      set(replaced_${id} TRUE)
      string(APPEND text "#include \"${src}\"\n")
      math(EXPR index "${index} + 1")
      math(EXPR left "${count} - ${index}")
      math(EXPR in_batch "${index} % ${size}")
      if(in_batch EQUAL 0 OR left EQUAL 0)
        vexor_write_unity_batch(${target} ${batch_dir}/${key}_${batch}.cpp "${text}" ${src})
        list(APPEND written ${batch_dir}/${key}_${batch}.cpp)
        math(EXPR batch "${batch} + 1")
        set(text)
      endif()
    endforeach()
  endforeach()
  # Batches of an earlier configuration (another size, a source gone) go.
  file(GLOB old_batches ${batch_dir}/*.cpp)
  foreach(old IN LISTS old_batches)
    if(NOT old IN_LIST written)
      file(REMOVE ${old})
    endif()
  endforeach()
  if(NOT any_batch)
    return()
  endif()
  # The batches take their first source's place, so the objects link in
  # source order (the order the units start in). Only this target's list
  # changes: another target may compile the same sources on their own.
  set(new_sources)
  foreach(src IN LISTS sources)
    string(MAKE_C_IDENTIFIER "${src}" id)
    if(replaced_${id})
      list(APPEND new_sources ${replace_${id}})
    else()
      list(APPEND new_sources ${src})
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${new_sources})
endfunction()

# Writes one batch. file(CONFIGURE) leaves an unchanged file alone, so
# running cmake again recompiles nothing.
# The batch takes on the settings of its sources (those of <model>).
function(vexor_write_unity_batch target path text model)
  set(content "// A unity batch of ${target}, written by cmake: do not edit.\n${text}")
  file(CONFIGURE OUTPUT ${path} CONTENT "${content}" @ONLY)
  foreach(prop IN LISTS VEXOR_UNITY_SOURCE_PROPERTIES)
    get_source_file_property(value ${model} ${prop})
    if(value)
      set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES ${prop} "${value}")
    endif()
  endforeach()
  # GCC's warning about a class that holds a type of an anonymous namespace
  # is meant for headers, and it takes every file but the one compiled for
  # one: inside a batch, each source would warn about its own local types.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_property(SOURCE ${path} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
endfunction()

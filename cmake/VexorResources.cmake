# Compiles the files under resources/ into the library as resources.
#
# Included by the build, it defines vexor_embed_resources(). Run as a script
# (cmake -P) with VEXOR_RES_INPUT, VEXOR_RES_OUTPUT, VEXOR_RES_TYPE and
# VEXOR_RES_NAME, it writes the C++ source of one resource.
#
# Layout: resources/<TYPE>/<NAME>.<ext> becomes the resource NAME (the last
# extension dropped) of type TYPE, where a resource-script keyword (RCDATA,
# BITMAP, CURSOR, ICON, ...) stands for its predefined type and any other
# folder name is a string type. Files and folders whose name starts with
# "." and files named README.md are not resources; neither are files directly
# in resources/ or deeper than one folder.

if(DEFINED VEXOR_RES_INPUT)
  # Script mode: one source per resource, so that the sources build in
  # parallel and an edited resource rebuilds only its own.
  file(READ "${VEXOR_RES_INPUT}" hex HEX)
  # Every byte becomes a \xHH escape in a string literal: the next character
  # is always a backslash or a quote, so no escape swallows the next byte,
  # and a string literal compiles much faster than a list of numbers.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  # Lines of 32 bytes.
  string(REPEAT "\\\\x[0-9a-f][0-9a-f]" 32 line_pattern)
  string(REGEX REPLACE "(${line_pattern})" "\\1\"\n    \"" escaped "${escaped}")
  foreach(var VEXOR_RES_TYPE VEXOR_RES_NAME)
    string(REPLACE "\\" "\\\\" ${var}_literal "${${var}}")
    string(REPLACE "\"" "\\\"" ${var}_literal "${${var}_literal}")
  endforeach()
  file(TO_CMAKE_PATH "${VEXOR_RES_INPUT}" source_name)
  set(text "// Generated from ${source_name} by cmake/VexorResources.cmake. Do not edit.\n")
  string(APPEND text "#include \"platform/rtl/Resources.h\"\n\n")
  if(DEFINED VEXOR_RES_MODULE)
    # A module of another library: VEXOR_RES_MODULE names the function in
    # namespace vx that gives it.
    string(APPEND text "namespace vx {\nTResourceModule* ${VEXOR_RES_MODULE}();\n}  // namespace vx\n\n")
  endif()
  string(APPEND text "namespace {\n\n")
  string(APPEND text "alignas(16) const unsigned char Data[] =\n    \"${escaped}\";\n\n")
  if(DEFINED VEXOR_RES_MODULE)
    string(APPEND text "const bool Added = (vx::${VEXOR_RES_MODULE}()->AddStaticResource(\n")
    string(APPEND text "    vx::ResourceTypeFromKeyword(\"${VEXOR_RES_TYPE_literal}\"), \"${VEXOR_RES_NAME_literal}\", Data,\n")
    string(APPEND text "    sizeof(Data) - 1), true);\n\n")
  else()
    string(APPEND text "const vx::TCompiledResource Resource(\"${VEXOR_RES_TYPE_literal}\", \"${VEXOR_RES_NAME_literal}\", Data,\n")
    string(APPEND text "                                     sizeof(Data) - 1);\n\n")
  endif()
  string(APPEND text "}  // namespace\n")
  # Only a changed source is written, so that its object is not rebuilt needlessly.
  file(WRITE "${VEXOR_RES_OUTPUT}.tmp" "${text}")
  file(COPY_FILE "${VEXOR_RES_OUTPUT}.tmp" "${VEXOR_RES_OUTPUT}" ONLY_IF_DIFFERENT)
  file(REMOVE "${VEXOR_RES_OUTPUT}.tmp")
  return()
endif()

# vexor_embed_resources(<target> <resource folder> [MODULE <function>])
# Adds one generated source per resource file to <target>. With MODULE, for
# a library with a resource module of its own, each resource is added at
# start-up to the module that vx::<function>() gives, and the sources are
# generated into <build>/generated/<target>/.
function(vexor_embed_resources target resource_dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "MODULE" "")
  if(NOT EXISTS ${resource_dir})
    return()
  endif()
  # A second library of the same sources (the fuzzers' instrumented copy)
  # compiles the sources the first one generates: one rule per output.
  get_property(embedded GLOBAL PROPERTY VEXOR_EMBEDDED_RESOURCES SET)
  if(embedded AND NOT arg_MODULE)
    get_property(outputs GLOBAL PROPERTY VEXOR_EMBEDDED_RESOURCES)
    if(outputs)
      target_sources(${target} PRIVATE ${outputs})
      add_dependencies(${target} vexor_resources)
    endif()
    return()
  endif()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${resource_dir}
    ${resource_dir}/*)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  set(outputs)
  set(seen)
  foreach(rel IN LISTS files)
    if(rel MATCHES ";")
      message(FATAL_ERROR "resources/${rel}: a resource file name may not contain \";\"")
    endif()
    string(REPLACE "/" ";" parts "${rel}")
    list(LENGTH parts depth)
    if(NOT depth EQUAL 2)
      continue()
    endif()
    list(GET parts 0 type)
    list(GET parts 1 file)
    if(type MATCHES "^\\." OR file MATCHES "^\\." OR file STREQUAL "README.md")
      continue()
    endif()
    get_filename_component(name "${file}" NAME_WLE)
    # Lookups ignore case, so names that differ only in case would clash.
    string(TOUPPER "${type}/${name}" key)
    if(key IN_LIST seen)
      message(FATAL_ERROR "resources/${rel}: another file is the resource ${type}/${name} already")
    endif()
    list(APPEND seen "${key}")
    if(arg_MODULE)
      set(output ${PROJECT_BINARY_DIR}/generated/${target}/${rel}.cpp)
      set(module_arg -DVEXOR_RES_MODULE=${arg_MODULE})
    else()
      set(output ${PROJECT_BINARY_DIR}/generated/resources/${rel}.cpp)
      set(module_arg)
    endif()
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DVEXOR_RES_INPUT=${resource_dir}/${rel} -DVEXOR_RES_OUTPUT=${output}
              -DVEXOR_RES_TYPE=${type} -DVEXOR_RES_NAME=${name} ${module_arg} -P ${script}
      DEPENDS ${resource_dir}/${rel} ${script}
      COMMENT "Embedding resource ${rel}"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  if(arg_MODULE)
    target_sources(${target} PRIVATE ${outputs})
    set_property(SOURCE ${outputs} APPEND PROPERTY INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR})
    return()
  endif()
  if(outputs)
    target_sources(${target} PRIVATE ${outputs})
    add_custom_target(vexor_resources DEPENDS ${outputs})
  endif()
  set_property(GLOBAL PROPERTY VEXOR_EMBEDDED_RESOURCES "${outputs}")
endfunction()

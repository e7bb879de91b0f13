# Runs scripts/install-deps.sh against stand-ins for the package and locale
# tools, so that a locale that cannot be made is reported as a failure and a
# locale that is there or gets made is not. Run by ctest through cmake -P.
cmake_policy(SET CMP0007 NEW)  # the table has empty fields
foreach(v BINARY_DIR SOURCE_DIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "InstallDepsTest.cmake needs -D${v}=...")
  endif()
endforeach()
set(root ${BINARY_DIR}/install-deps-test)

# Every package is installed and we are root, so only the locales are left.
# `locale -a` lists the file `made`; localedef appends its locale to it and
# exits with the code in `localedef-rc` (1 is "written with warnings").
function(write_stub dir name body)
  file(WRITE ${dir}/${name} "#!/bin/sh\n${body}\n")
  file(CHMOD ${dir}/${name} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endfunction()

# case: <name> <locales there before> <localedef exit code> <localedef makes it> <expected exit code>
set(cases
  "all-there|de_DE.utf8 de_DE@euro en_US.utf8|4|no|0"
  "made-with-warnings||1|yes|0"
  "localedef-fails||4|no|1"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 before)
  list(GET fields 2 localedef_rc)
  list(GET fields 3 makes)
  list(GET fields 4 expected)
  set(dir ${root}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/bin)
  string(REPLACE " " "\n" before_lines "${before}")
  file(WRITE ${dir}/made "C\nPOSIX\n${before_lines}\n")
  write_stub(${dir}/bin dpkg-query "printf 'install ok installed'")
  write_stub(${dir}/bin id "echo 0")
  write_stub(${dir}/bin apt-get "echo 'apt-get must not run' >&2; exit 9")
  write_stub(${dir}/bin locale "cat '${dir}/made'")
  if(makes STREQUAL "yes")
    set(append "echo \"$6\" | sed 's/UTF-8/utf8/' >> '${dir}/made'")
  else()
    set(append "echo \"localedef: cannot open locale definition file '$2'\" >&2")
  endif()
  write_stub(${dir}/bin localedef "${append}\nexit ${localedef_rc}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "PATH=${dir}/bin:$ENV{PATH}" bash ${SOURCE_DIR}/scripts/install-deps.sh
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected)
    message(FATAL_ERROR "${name}: install-deps.sh exited with ${rc}, not ${expected}\n${out}${err}")
  endif()
  if(expected EQUAL 1 AND NOT err MATCHES "making the locale de_DE.UTF-8 failed:\n  localedef: cannot open")
    message(FATAL_ERROR "${name}: the failure does not say which locale and why:\n${err}")
  endif()
  if(expected EQUAL 0 AND NOT err STREQUAL "")
    message(FATAL_ERROR "${name}: unexpected messages:\n${err}")
  endif()
endforeach()

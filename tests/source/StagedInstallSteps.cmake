# Steps of the staged-install checks (included by a script run with cmake -P): the script sets
# BUILD_DIR, STAGE, PROGRAM, CC, PKG_CONFIG and, optionally, EXTRA_FLAGS.

# Installs the components into a fresh stage.
function(zu_stage_install)
  file(REMOVE_RECURSE ${STAGE})
  foreach(component IN LISTS ARGN)
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE} --component ${component}
                    RESULT_VARIABLE rc OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "installing ${component} failed")
    endif()
  endforeach()
endfunction()

# Installs everything the build installs as a packager stages it, with DESTDIR=<root> and the
# absolute prefix, and checks that every file lies below <root><prefix> (a destination that is
# absolute would land elsewhere below the root). STAGE becomes <root><prefix>.
function(zu_stage_install_everything root prefix)
  file(REMOVE_RECURSE ${root})
  set(ENV{DESTDIR} ${root})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} RESULT_VARIABLE rc OUTPUT_QUIET)
  unset(ENV{DESTDIR})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "installing the build with DESTDIR=${root} failed")
  endif()
  file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
  foreach(file IN LISTS installed)
    string(FIND "/${file}" "${prefix}/" position)
    if(NOT position EQUAL 0)
      message(FATAL_ERROR "the install wrote /${file} outside its prefix ${prefix}")
    endif()
  endforeach()
  set(STAGE ${root}${prefix} PARENT_SCOPE)
endfunction()

# Each file, relative to the stage, is there.
function(zu_stage_require_files)
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS ${STAGE}/${file})
      message(FATAL_ERROR "the install lacks ${file}")
    endif()
  endforeach()
endfunction()

# The library's soname is its major version, and that name is installed too.
function(zu_stage_check_soname library)
  execute_process(COMMAND readelf -d ${STAGE}/lib/lib${library}.so OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT dynamic MATCHES "Library soname: \\[(lib${library}\\.so\\.[0-9]+)\\]")
    message(FATAL_ERROR "no soname in lib${library}.so:\n${dynamic}")
  endif()
  if(NOT EXISTS ${STAGE}/lib/${CMAKE_MATCH_1})
    message(FATAL_ERROR "the soname ${CMAKE_MATCH_1} is not installed")
  endif()
endfunction()

# Builds PROGRAM as C into ${STAGE}/<output> with the flags `pkg-config --cflags --libs <package>`
# gives for the stage, then the further arguments.
function(zu_stage_build_program package output)
  set(ENV{PKG_CONFIG_PATH} ${STAGE}/lib/pkgconfig)
  execute_process(COMMAND ${PKG_CONFIG} --cflags --libs ${package} OUTPUT_VARIABLE flags RESULT_VARIABLE rc
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "pkg-config does not know ${package}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  execute_process(COMMAND ${CC} -x c -std=c99 -Wall -Werror ${EXTRA_FLAGS} ${PROGRAM} ${flags} ${ARGN}
                          -o ${STAGE}/${output}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "building the program with `pkg-config --cflags --libs ${package}` failed")
  endif()
endfunction()

# What the loader finds for the program (with the caller's LD_LIBRARY_PATH), in the variable;
# a library it does not find stops the check.
function(zu_stage_loaded_libraries output variable)
  execute_process(COMMAND ldd ${STAGE}/${output} OUTPUT_VARIABLE loaded)
  if(loaded MATCHES "not found")
    message(FATAL_ERROR "the program does not find every library in the stage:\n${loaded}")
  endif()
  set(${variable} "${loaded}" PARENT_SCOPE)
endfunction()

# Every library in the loader's list (as zu_stage_loaded_libraries gives it) that lies in the
# build tree lies in the stage.
function(zu_stage_require_loaded_from_stage loaded)
  string(REGEX MATCHALL "=> [^ ]+" paths "${loaded}")
  foreach(path IN LISTS paths)
    string(SUBSTRING "${path}" 3 -1 path)
    file(REAL_PATH "${path}" path)
    string(FIND "${path}" "${BUILD_DIR}/" inBuild)
    string(FIND "${path}" "${STAGE}/" inStage)
    if(inBuild EQUAL 0 AND NOT inStage EQUAL 0)
      message(FATAL_ERROR "the program loads ${path} from the build tree:\n${loaded}")
    endif()
  endforeach()
endfunction()

# Runs the program with the further arguments.
function(zu_stage_run output)
  execute_process(COMMAND ${STAGE}/${output} ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the program built against the staged install failed (${ARGN})")
  endif()
endfunction()

# cmake -DBUILD_DIR=<build> -DSTAGE=<dir> -DPROGRAM=<c file> -DCC=<compiler> -DPKG_CONFIG=<pkg-config>
#       [-DEXTRA_FLAGS=<;-list>] [-DPLATFORM_DIRS=<comma-separated dirs>] -P StagedInstall.cmake
# Installs the device API into a staging prefix, checks what a user finds there, builds the C
# program with the flags pkg-config gives for zu4410api, and runs it against the staged library.
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE ${STAGE})
foreach(component zu4410api)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE} --component ${component}
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "installing ${component} failed")
  endif()
endforeach()
foreach(file include/zu4410API.h include/zu_export.h lib/pkgconfig/zu4410api.pc lib/libzu4410api.so)
  if(NOT EXISTS ${STAGE}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
# The library's soname is its major version, and that name is installed too.
execute_process(COMMAND readelf -d ${STAGE}/lib/libzu4410api.so OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT dynamic MATCHES "Library soname: \\[(libzu4410api\\.so\\.[0-9]+)\\]")
  message(FATAL_ERROR "no soname in libzu4410api.so:\n${dynamic}")
endif()
if(NOT EXISTS ${STAGE}/lib/${CMAKE_MATCH_1})
  message(FATAL_ERROR "the soname ${CMAKE_MATCH_1} is not installed")
endif()
set(ENV{PKG_CONFIG_PATH} ${STAGE}/lib/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs zu4410api OUTPUT_VARIABLE flags RESULT_VARIABLE rc
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know zu4410api")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
# The platform libraries the device API needs: where a user's system keeps them, the linker
# and the loader look by themselves; here they are named.
string(REPLACE "," ";" platform_dirs "${PLATFORM_DIRS}")
set(platform_link "")
set(library_path ${STAGE}/lib)
foreach(dir IN LISTS platform_dirs)
  list(APPEND platform_link -Wl,-rpath-link,${dir})
  string(APPEND library_path ":${dir}")
endforeach()
execute_process(COMMAND ${CC} -std=c99 -Wall -Werror ${EXTRA_FLAGS} ${PROGRAM} ${flags} ${platform_link} -lpthread
                        -o ${STAGE}/device_api_c_test
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the program with `pkg-config --cflags --libs zu4410api` failed")
endif()
set(ENV{LD_LIBRARY_PATH} ${library_path})
execute_process(COMMAND ${STAGE}/device_api_c_test RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program built against the staged install failed")
endif()

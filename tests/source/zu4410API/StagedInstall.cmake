# cmake -DBUILD_DIR=<build> -DSTAGE=<dir> -DPROGRAM=<c file> -DCC=<compiler> -DPKG_CONFIG=<pkg-config>
#       [-DEXTRA_FLAGS=<;-list>] -P StagedInstall.cmake
# Installs the device API and its platform libraries into a staging prefix, checks what a user
# finds there, builds the C program with the flags pkg-config gives for zu4410api alone, and
# runs it with nothing of the build tree on the loader's path.
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE ${STAGE})
foreach(component zu4410api zu4410api_platform)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE} --component ${component}
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "installing ${component} failed")
  endif()
endforeach()
foreach(file include/zu4410API.h include/zu_export.h lib/pkgconfig/zu4410api.pc lib/libzu4410api.so
             lib/libZuFpga.so lib/libZuPexaSrv.so lib/libzu4410u.so lib/libzu4410caldata.so)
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
execute_process(COMMAND ${CC} -std=c99 -Wall -Werror ${EXTRA_FLAGS} ${PROGRAM} ${flags} -lpthread -lm
                        -o ${STAGE}/device_api_c_test
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the program with `pkg-config --cflags --libs zu4410api` failed")
endif()
# Where a user's loader looks for the library; every library it loads comes from the stage.
set(ENV{LD_LIBRARY_PATH} ${STAGE}/lib)
execute_process(COMMAND ldd ${STAGE}/device_api_c_test OUTPUT_VARIABLE loaded)
if(loaded MATCHES "not found")
  message(FATAL_ERROR "the program does not find every library in the stage:\n${loaded}")
endif()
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
execute_process(COMMAND ${STAGE}/device_api_c_test RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program built against the staged install failed")
endif()

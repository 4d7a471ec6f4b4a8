# cmake -DBUILD_DIR=<build> -DSTAGE=<dir> -DPROGRAM=<c file> -DCC=<compiler> -DPKG_CONFIG=<pkg-config>
#       -DPLATFORM_LIBRARY_DIR=<dir> [-DEXTRA_FLAGS=<;-list>] -P DriverStagedInstall.cmake
# Installs the driver with its auxiliary library, the device API and the platform libraries
# into a staging prefix, checks the files and the sonames a user finds there, builds the C
# program as C with `pkg-config --cflags --libs wavex4410` and runs it from the stage.
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE ${STAGE})
foreach(component wavex4410 wavex4410_aux wavex4410_platform zu4410api zu4410api_platform)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE} --component ${component}
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "installing ${component} failed")
  endif()
endforeach()
foreach(file include/wavex4410.h include/ivi.h include/zu_export.h lib/pkgconfig/wavex4410.pc)
  if(NOT EXISTS ${STAGE}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
# Each library: the name a linker finds (namelink), its soname, and the file behind it.
foreach(library wavex4410 wavex4410_aux)
  if(NOT IS_SYMLINK ${STAGE}/lib/lib${library}.so)
    message(FATAL_ERROR "lib${library}.so is not installed as a link")
  endif()
  execute_process(COMMAND readelf -d ${STAGE}/lib/lib${library}.so OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT dynamic MATCHES "Library soname: \\[(lib${library}\\.so\\.[0-9]+)\\]")
    message(FATAL_ERROR "no soname in lib${library}.so:\n${dynamic}")
  endif()
  if(NOT EXISTS ${STAGE}/lib/${CMAKE_MATCH_1})
    message(FATAL_ERROR "the soname ${CMAKE_MATCH_1} is not installed")
  endif()
endforeach()
set(ENV{PKG_CONFIG_PATH} ${STAGE}/lib/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs wavex4410 OUTPUT_VARIABLE flags RESULT_VARIABLE rc
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know wavex4410")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
# The program finds the driver through its own run path; the driver finds its auxiliary library
# beside itself, and the auxiliary library the driver by its bare name beside itself. The loader
# path holds only the platform stand-ins.
execute_process(COMMAND ${CC} -x c -std=c99 -Wall -Werror ${EXTRA_FLAGS} ${PROGRAM} ${flags}
                        -Wl,-rpath,${STAGE}/lib -o ${STAGE}/driver_c_test
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the program with `pkg-config --cflags --libs wavex4410` failed")
endif()
set(ENV{LD_LIBRARY_PATH} ${PLATFORM_LIBRARY_DIR})
execute_process(COMMAND ldd ${STAGE}/driver_c_test OUTPUT_VARIABLE loaded)
if(loaded MATCHES "not found")
  message(FATAL_ERROR "the program does not find every library in the stage:\n${loaded}")
endif()
execute_process(COMMAND ${STAGE}/driver_c_test RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program built against the staged install failed")
endif()

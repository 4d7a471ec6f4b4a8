# cmake -DBUILD_DIR=<build> -DSTAGE=<dir> -DPROGRAM=<c file> -DCC=<compiler> -DPKG_CONFIG=<pkg-config>
#       -DPLATFORM_LIBRARY_DIR=<dir> [-DEXTRA_FLAGS=<;-list>] -P DriverStagedInstall.cmake
# Installs the driver with its auxiliary library, the device API and the platform libraries
# into a staging prefix, checks the files and the sonames a user finds there, builds the C
# program as C with `pkg-config --cflags --libs wavex4410` and runs it from the stage.
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/../StagedInstallSteps.cmake)
zu_stage_install(wavex4410 wavex4410_aux wavex4410_platform zu4410api zu4410api_platform)
zu_stage_require_files(include/wavex4410.h include/ivi.h include/zu_export.h lib/pkgconfig/wavex4410.pc)
# Each library: the name a linker finds (namelink), its soname, and the file behind it.
foreach(library wavex4410 wavex4410_aux)
  if(NOT IS_SYMLINK ${STAGE}/lib/lib${library}.so)
    message(FATAL_ERROR "lib${library}.so is not installed as a link")
  endif()
  zu_stage_check_soname(${library})
endforeach()
# The program finds the driver through its own run path; the driver finds its auxiliary library
# beside itself, and the auxiliary library the driver by its bare name beside itself. The loader
# path holds only the platform stand-ins.
zu_stage_build_program(wavex4410 driver_c_test -Wl,-rpath,${STAGE}/lib)
set(ENV{LD_LIBRARY_PATH} ${PLATFORM_LIBRARY_DIR})
zu_stage_loaded_libraries(driver_c_test loaded)
zu_stage_run(driver_c_test)

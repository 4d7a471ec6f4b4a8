# cmake -DBUILD_DIR=<build> -DSTAGE=<root> -DPROGRAM=<c file> -DCC=<compiler> -DPKG_CONFIG=<pkg-config>
#       [-DEXTRA_FLAGS=<;-list>] -P DriverStagedInstall.cmake
# Installs everything as a packager stages it (DESTDIR=<root>, an absolute prefix) and checks
# that nothing lands outside the prefix; checks the files and the sonames a user finds there,
# builds the C program as C with `pkg-config --cflags --libs wavex4410` and runs it from the
# install alone: simulated sessions through the driver, messages from the installed error
# descriptions, and a listed device's open once the general driver is gone from the install.
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/../StagedInstallSteps.cmake)
zu_stage_install_everything(${STAGE} /opt/zu4410)
zu_stage_require_files(include/wavex4410.h include/ivi.h include/zu_export.h lib/pkgconfig/wavex4410.pc
                       lib/libivi.so lib/libzusysapi.so lib/libwavex.so lib/libzuxlator.so.1
                       lib/libzurelocations.so.0 korvex/share/errors/English/wavex4410_errors.txt
                       korvex/share/errors/French/wavex4410_errors.txt)
# Each library: the name a linker finds (namelink), its soname, and the file behind it.
foreach(library wavex4410 wavex4410_aux)
  if(NOT IS_SYMLINK ${STAGE}/lib/lib${library}.so)
    message(FATAL_ERROR "lib${library}.so is not installed as a link")
  endif()
  zu_stage_check_soname(${library})
endforeach()
# The program finds the driver through its own run path; the libraries the driver loads by name
# come from the install's library directory on the loader's path, and the relocation library
# there names the install's shared directory.
zu_stage_build_program(wavex4410 driver_c_test -Wl,-rpath,${STAGE}/lib)
set(ENV{LD_LIBRARY_PATH} ${STAGE}/lib)
set(ENV{ZURELOCATIONS_RELOCATE} "zushareddir=${STAGE}/korvex/share")
zu_stage_loaded_libraries(driver_c_test loaded)
zu_stage_require_loaded_from_stage("${loaded}")
zu_stage_run(driver_c_test)

# The same install without the general driver: the open of a listed device names the library.
file(GLOB generalDriver ${STAGE}/lib/libwavex.so*)
file(REMOVE ${generalDriver})
set(ENV{ZURELOCATIONS_RELOCATE} "zushareddir=${STAGE}/korvex/share;sharedstatedir=${STAGE}/state")
set(ENV{ZUSYSAPI_DEVICES} ${STAGE}/state/devices)
zu_stage_run(driver_c_test without-general-driver)

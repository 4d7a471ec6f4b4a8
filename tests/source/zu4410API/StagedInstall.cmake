# cmake -DBUILD_DIR=<build> -DSTAGE=<dir> -DPROGRAM=<c file> -DCC=<compiler> -DPKG_CONFIG=<pkg-config>
#       [-DEXTRA_FLAGS=<;-list>] -P StagedInstall.cmake
# Installs the device API and its platform libraries into a staging prefix, checks what a user
# finds there, builds the C program with the flags pkg-config gives for zu4410api alone, and
# runs it with nothing of the build tree on the loader's path.
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/../StagedInstallSteps.cmake)
zu_stage_install(zu4410api zu4410api_platform)
zu_stage_require_files(include/zu4410API.h include/zu_export.h lib/pkgconfig/zu4410api.pc lib/libzu4410api.so
                       lib/libZuFpga.so lib/libZuPexaSrv.so lib/libzu4410u.so lib/libzu4410caldata.so)
zu_stage_check_soname(zu4410api)
zu_stage_build_program(zu4410api device_api_c_test -lpthread -lm)
# Where a user's loader looks for the library; every library it loads comes from the stage.
set(ENV{LD_LIBRARY_PATH} ${STAGE}/lib)
zu_stage_loaded_libraries(device_api_c_test loaded)
zu_stage_require_loaded_from_stage("${loaded}")
zu_stage_run(device_api_c_test)

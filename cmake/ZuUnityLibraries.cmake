# The libraries whose sources are compiled in batches (unity build): most of the cost of a
# small source file is the shared headers and the templates it instantiates, which a batch
# parses and generates once. The files of a listed library share batches in the order CMake
# lists them, so names at file scope (anonymous namespaces included) must differ between
# them; a file that keeps a name another file of its library also defines is compiled on its
# own (zu_unity_skip below). Test programs are batched by zu_add_gtest.
set(ZU_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per batch of the libraries compiled in batches")

set(_zu_unity_libraries
  zusdo midt zusdo_expert zusdo_builders zusdo_fetch zumrecacq_engine atat amiss impexp miivi rocout
  autosetup zuslid zuzephralconfig zuZephralHLConfig zuhsaiconfig zuHsaiGroupASync zuifw zuisl
  zuGroupAUtilities wavexsdi_utilities wavexFPGA_cpp_regmap syncblock_regmaps ajelch zusyncidl
  support_zuerr support_zuapal support_zumxl support_zuhtl support_utf8
  zu4410api_hardware zu4410api_experts zu4410api
  wavexCommon wavexSDI wavexFPGA_cpp zusidl measurements support_zuxlator wavex4410 wavex4410_aux
  support_zusysq CodeMart FixedPoint
  ivi ZuFpga)

foreach(_t IN LISTS _zu_unity_libraries)
  if(TARGET ${_t})
    set_target_properties(${_t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZU_UNITY_BATCH_SIZE})
  endif()
endforeach()

# zu_unity_skip(<folder that defines the target> <source, relative to the source root>...)
function(zu_unity_skip dir)
  foreach(_f IN LISTS ARGN)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${_f})
      set_source_files_properties(${CMAKE_SOURCE_DIR}/${_f} DIRECTORY ${CMAKE_SOURCE_DIR}/${dir}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# The linker takes a batch from a static library as a whole: files that a library compiles from
# another folder, and which need that folder's library, stay out of the batches, so that a
# program linking only the library still links.
zu_unity_skip(midt zusdo/builders/BuilderAdapter.cpp zusdo/builders/ConstBuilder.cpp
              zusdo/builders/utilities.cpp zusdo/builders/ClockingCommitBuilder.cpp
              dsi/builders/BuilderUtils.cpp)

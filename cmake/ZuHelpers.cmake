# zu_add_static_library(<name> SOURCES ... [LIBS ...])
function(zu_add_static_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/include ${A_INCLUDES})
  if(A_LIBS)
    target_link_libraries(${name} PUBLIC ${A_LIBS})
  endif()
endfunction()

# The time-out of a test that names none: a test program of this suite runs in a few seconds
# under the sanitizers, so a hang fails in well under a minute.
set(ZU_TEST_TIMEOUT 60 CACHE STRING "Default ctest time-out of a test, in seconds")

# zu_add_gtest(<name> SOURCES ... [LIBS ...] [TIMEOUT <seconds>] [NO_UNITY]): one test executable,
# run by ctest as one test, with a time-out of ZU_TEST_TIMEOUT seconds unless TIMEOUT names another.
# With ZU_UNITY_TESTS its C++ sources are compiled as one translation unit (GoogleTest's and the
# product's templates are then generated once per program, not once per file): names at file
# scope, anonymous namespaces included, must differ between the files of one program, or the
# program says NO_UNITY.
function(zu_add_gtest name)
  cmake_parse_arguments(A "NO_UNITY" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT ${ZU_TEST_TIMEOUT})
  endif()
  find_package(GTest REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock pthread)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE ZU_TEST_SOURCE_DIR_DEFAULT="${CMAKE_SOURCE_DIR}"
                                             ZU_TEST_BINARY_DIR_DEFAULT="${CMAKE_BINARY_DIR}")
  if(ZU_UNITY_TESTS AND NOT A_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "ZU_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR};ZU_TEST_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# zu_add_subdirectories(<dir>...): add each listed subfolder that has a CMakeLists.txt.
macro(zu_add_present_subdirectories)
  foreach(_d ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_d}/CMakeLists.txt)
      add_subdirectory(${_d})
    endif()
  endforeach()
endmacro()

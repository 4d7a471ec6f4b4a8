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

# zu_add_gtest(<name> SOURCES ... [LIBS ...] [TIMEOUT <seconds>] [NO_UNITY] [IN <program>]): one test
# executable, run by ctest as one test, with a time-out of ZU_TEST_TIMEOUT seconds unless TIMEOUT
# names another.
# With IN, the sources, libraries and time-out go into the test program <program> that an enclosing
# folder declared with zu_add_gtest_program: every program pays GoogleTest's headers, its
# instantiations and a link with the sanitizer runtime once, so tests that need no process, link
# or environment of their own share one.
# With ZU_UNITY_TESTS the C++ sources of a program are compiled as one translation unit (GoogleTest's
# and the product's templates are then generated once per program, not once per file): names at
# file scope, anonymous namespaces included, must differ between the files of one program, or the
# program (or, with IN, the part, whose files are then compiled on their own) says NO_UNITY.
function(zu_add_gtest name)
  cmake_parse_arguments(A "NO_UNITY" "TIMEOUT;IN" "SOURCES;LIBS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT ${ZU_TEST_TIMEOUT})
  endif()
  if(A_IN)
    if(NOT TARGET ${A_IN})
      message(FATAL_ERROR "zu_add_gtest(${name} IN ${A_IN}): no test program ${A_IN} declared around this folder")
    endif()
    set(sources "")
    foreach(s ${A_SOURCES})
      get_filename_component(s "${s}" ABSOLUTE)
      list(APPEND sources "${s}")
    endforeach()
    target_sources(${A_IN} PRIVATE ${sources})
    if(A_NO_UNITY)
      set_source_files_properties(${sources} TARGET_DIRECTORY ${A_IN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
    if(A_LIBS)
      target_link_libraries(${A_IN} PRIVATE ${A_LIBS})
    endif()
    set_property(GLOBAL APPEND PROPERTY ZU_GTEST_PROGRAM_TIMEOUTS_${A_IN} ${A_TIMEOUT})
    return()
  endif()
  _zu_gtest_executable(${name} "${A_SOURCES}" "${A_LIBS}" "${A_NO_UNITY}")
  _zu_gtest_test(${name} ${A_TIMEOUT})
endfunction()

# zu_add_gtest_program(<program> [TIMEOUT <seconds>] [FOLDERS <dir>...]): the test program that parts
# declared with zu_add_gtest(... IN <program>) in this folder or the folders below it are built
# into (FOLDERS adds the listed subfolders). ctest runs it as one test. Its time-out is TIMEOUT, or
# else the largest of its parts' (each part runs in seconds; the sum of the parts' generous limits
# would let a hang go on for many minutes); it is set when this folder's list has been read
# (cmake_language(DEFER): CMake 3.19 or later).
function(zu_add_gtest_program program)
  cmake_parse_arguments(A "" "TIMEOUT" "FOLDERS" ${ARGN})
  _zu_gtest_executable(${program} "" "" "")
  # A deferred call reads its arguments when it runs: the values go in as text.
  cmake_language(EVAL CODE
    "cmake_language(DEFER CALL _zu_gtest_program_test [[${program}]] [[${A_TIMEOUT}]])")
  zu_add_present_subdirectories(${A_FOLDERS})
endfunction()

function(_zu_gtest_program_test program timeout)
  get_property(timeouts GLOBAL PROPERTY ZU_GTEST_PROGRAM_TIMEOUTS_${program})
  if(NOT timeouts)
    message(FATAL_ERROR "zu_add_gtest_program(${program}): no folder added a part")
  endif()
  if(NOT timeout)
    set(timeout 0)
    foreach(t ${timeouts})
      if(t GREATER timeout)
        set(timeout ${t})
      endif()
    endforeach()
  endif()
  _zu_gtest_test(${program} ${timeout})
endfunction()

function(_zu_gtest_executable name sources libs no_unity)
  find_package(GTest REQUIRED)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${libs} GTest::gtest GTest::gtest_main GTest::gmock pthread)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE ZU_TEST_SOURCE_DIR_DEFAULT="${CMAKE_SOURCE_DIR}"
                                             ZU_TEST_BINARY_DIR_DEFAULT="${CMAKE_BINARY_DIR}")
  if(ZU_UNITY_TESTS AND NOT no_unity)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  endif()
endfunction()

function(_zu_gtest_test name timeout)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout}
    ENVIRONMENT "ZU_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR};ZU_TEST_BINARY_DIR=${CMAKE_BINARY_DIR};${ZU_TEST_ENVIRONMENT}")
endfunction()

# Where a test finds the error descriptions: the libraries take the maker's shared directory
# from the relocation library when it names one ("zushareddir"), so every test process gets the
# relocation stand-in on its loader path (a directory that holds nothing else: a test may need
# other platform libraries absent) and this tree's own descriptions, copied below
# ZU_TEST_SHARED_DIR. Whatever the machine has installed system-wide is never read. A test
# that sets the loader path or the relocations itself starts from these values.
set(ZU_RELOCATIONS_DIR ${CMAKE_BINARY_DIR}/platform/relocations)
set(ZU_TEST_SHARED_DIR ${CMAKE_BINARY_DIR}/share)
set(ZU_TEST_SHARED_DIR_RELOCATION "zushareddir=${ZU_TEST_SHARED_DIR}")
set(ZU_TEST_ENVIRONMENT
  "LD_LIBRARY_PATH=${ZU_RELOCATIONS_DIR}" "ZURELOCATIONS_RELOCATE=${ZU_TEST_SHARED_DIR_RELOCATION}")

# zu_add_subdirectories(<dir>...): add each listed subfolder that has a CMakeLists.txt.
macro(zu_add_present_subdirectories)
  foreach(_d ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_d}/CMakeLists.txt)
      add_subdirectory(${_d})
    endif()
  endforeach()
endmacro()

# zu_add_test_environment(<test>...): gives tests made with add_test the environment of the
# GoogleTest programs above (the relocation stand-in and this tree's error descriptions).
function(zu_add_test_environment)
  foreach(test IN LISTS ARGN)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${ZU_TEST_ENVIRONMENT})
  endforeach()
endfunction()

# Build helpers shared by every folder.
#
# quintara_library(NAME [LINKS targets...])
#   One static library from the *.cpp files of the calling folder. A folder
#   that has no sources yet becomes an interface library, so the layers above
#   it still configure.
#
# quintara_test(NAME [LINKS targets...] [LABELS labels...])
#   One GoogleTest executable test_NAME from the *.cpp files of the calling
#   folder; every test runs offscreen with settings and documents in a
#   temporary folder (see tests/support).

set(QUINTARA_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "QTWEBENGINE_DISABLE_SANDBOX=1"
  "QUINTARA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
  "QUINTARA_BUILD_DIR=${PROJECT_BINARY_DIR}")

# quintara_subfolders()
#   Adds every sub-folder of the calling folder that has a CMakeLists.txt, so
#   a new tool, benchmark or data generator needs no edit here.
function(quintara_subfolders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

function(quintara_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(has_cpp FALSE)
  foreach(f IN LISTS sources)
    if(f MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

function(quintara_test name)
  cmake_parse_arguments(ARG "" "" "LINKS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_LINKS} test_support GTest::gtest GTest::gmock)
  target_compile_options(test_${name} PRIVATE -Wall -Wextra)
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  # The discovered tests take the properties gtest_discover_tests passes on
  # as flat name-value pairs, which splits a list value (the environment,
  # two labels) and shifts the pairs after it; a script ctest includes after
  # the discovery sets them whole on every test of the program instead.
  # Embedded Firebird lets one process at a time open a database file, so the
  # tests that may open the shared data set under build/share take turns.
  set(lock "")
  if("db" IN_LIST ARG_LABELS)
    set(lock "RESOURCE_LOCK quintara_dataset")
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_properties.cmake)
  file(WRITE ${script}
    "if(DEFINED test_${name}_TESTS)\n"
    "  set_tests_properties(\${test_${name}_TESTS} PROPERTIES\n"
    "    ENVIRONMENT \"${QUINTARA_TEST_ENV}\" LABELS \"${ARG_LABELS}\" ${lock})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

function(quintara_bench name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_executable(bench_${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
endfunction()

include(GoogleTest)

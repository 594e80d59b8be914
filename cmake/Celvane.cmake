# Helpers that give every library the same shape:
#   <folder>/*.cpp          the library, a shared target named after the folder
#                           (shared, so that every persistent class's static
#                           registration runs even when nothing names the class)
#   <folder>/tests/*.cpp    one GoogleTest executable <Name>Tests, labelled <Name>
#   <folder>/tests/resources  a resource folder for those tests (CELVANE_TEST_RESOURCES)
#   <folder>/tests/data       files the tests read (CELVANE_TEST_DATA)
#   <folder>/bench/*.cpp    one Google Benchmark executable per file

set(CELVANE_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# -O1 keeps sanitized library code several times faster than -O0 at little
# cost in debuggability. Test and benchmark sources are compiled at -O0 without
# the vptr check: their time goes into the libraries, and this halves the build.
set(CELVANE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
# Line tables are enough for sanitizer reports and cost far less to build.
set(CELVANE_DEBUG_INFO -g1 CACHE STRING "Debug information level of sanitized builds")
if(CELVANE_SANITIZE)
  set(CMAKE_CXX_FLAGS_DEBUG ${CELVANE_DEBUG_INFO})
  set(CMAKE_C_FLAGS_DEBUG ${CELVANE_DEBUG_INFO})
endif()

# celvane_apply_flags(target [TEST]): TEST for test and benchmark programs.
function(celvane_apply_flags target)
  target_compile_options(${target} PRIVATE ${CELVANE_WARNINGS})
  if(CELVANE_SANITIZE)
    if("TEST" IN_LIST ARGN)
      target_compile_options(${target} PRIVATE -O0 ${CELVANE_SANITIZER_FLAGS}
                             -fno-sanitize=vptr)
    else()
      target_compile_options(${target} PRIVATE -O1 ${CELVANE_SANITIZER_FLAGS})
    endif()
    target_link_options(${target} PRIVATE ${CELVANE_SANITIZER_FLAGS})
  endif()
endfunction()

# celvane_source_folders(out root): root and its subfolders that hold sources,
# leaving out tests, benchmarks, fuzz targets and test resources or data.
function(celvane_source_folders out root)
  set(result ${root})
  file(GLOB_RECURSE headers_and_sources LIST_DIRECTORIES false CONFIGURE_DEPENDS
       RELATIVE ${root} ${root}/*.cpp ${root}/*.h)
  foreach(file IN LISTS headers_and_sources)
    get_filename_component(dir ${file} DIRECTORY)
    if(dir STREQUAL "" OR dir MATCHES "(^|/)(tests|bench|fuzz|resources|data)(/|$)")
      continue()
    endif()
    list(APPEND result ${root}/${dir})
  endforeach()
  list(REMOVE_DUPLICATES result)
  list(SORT result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# celvane_library(Name [GUI_TESTS|QGUI_TESTS] [DEPENDS targets...]
#                  [TEST_DEPENDS targets...] [EXTRA_SOURCES files...])
# GUI_TESTS: the tests need a QApplication (widgets); QGUI_TESTS: a
# QGuiApplication (fonts, pixmaps); others get a QCoreApplication.
function(celvane_library name)
  cmake_parse_arguments(ARG "GUI_TESTS;QGUI_TESTS" "" "DEPENDS;EXTRA_SOURCES;TEST_DEPENDS" ${ARGN})
  # A large library groups its sources in subfolders by concern; each
  # subfolder is an include directory, so headers are named without a path.
  celvane_source_folders(folders ${CMAKE_CURRENT_SOURCE_DIR})
  set(sources)
  foreach(folder IN LISTS folders)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    list(APPEND sources ${folder_sources})
  endforeach()
  add_library(${name} SHARED ${sources} ${ARG_EXTRA_SOURCES})
  target_include_directories(${name} PUBLIC ${folders})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  celvane_apply_flags(${name})
  if(CELVANE_SANITIZE)
    # Dependants link the sanitizer runtimes too.
    target_link_options(${name} INTERFACE ${CELVANE_SANITIZER_FLAGS})
  endif()

  if(NOT CELVANE_BUILD_TESTS)
    return()
  endif()
  set(test_sources)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    celvane_source_folders(test_folders ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    foreach(folder IN LISTS test_folders)
      file(GLOB folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
      list(APPEND test_sources ${folder_sources})
    endforeach()
  endif()
  if(test_sources)
    set(test_target ${name}Tests)
    add_executable(${test_target} ${test_sources})
    target_link_libraries(${test_target} PRIVATE ${name} ${ARG_TEST_DEPENDS}
                          GTest::gtest GTest::gmock)
    # Test helpers shared by the test subfolders live in tests/ itself.
    target_include_directories(${test_target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    if(ARG_GUI_TESTS)
      target_link_libraries(${test_target} PRIVATE celvane_gui_test_main)
    elseif(ARG_QGUI_TESTS)
      target_link_libraries(${test_target} PRIVATE celvane_qgui_test_main)
    else()
      target_link_libraries(${test_target} PRIVATE celvane_test_main)
    endif()
    target_compile_definitions(${test_target} PRIVATE
      CELVANE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    celvane_apply_flags(${test_target} TEST)
    add_dependencies(${test_target} celvane_resources)
    # tests/resources: a resource folder of the tests' own (string tables,
    # forms, definition files), compiled like the real one.
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/resources)
      set(test_resources ${CMAKE_BINARY_DIR}/test-resources/${name})
      celvane_resource_folder(${name}_test_resources
        ${CMAKE_CURRENT_SOURCE_DIR}/tests/resources ${test_resources})
      add_dependencies(${test_target} ${name}_test_resources)
      target_compile_definitions(${test_target} PRIVATE
        CELVANE_TEST_RESOURCES="${test_resources}")
    endif()
    gtest_discover_tests(${test_target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS ${name})
  endif()

  file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  foreach(src IN LISTS bench_sources)
    get_filename_component(stem ${src} NAME_WE)
    set(bench_target ${name}_${stem})
    add_executable(${bench_target} ${src})
    target_link_libraries(${bench_target} PRIVATE ${name} benchmark::benchmark_main)
    celvane_apply_flags(${bench_target} TEST)
  endforeach()
endfunction()

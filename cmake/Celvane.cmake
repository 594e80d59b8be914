# Helpers that give every library the same shape:
#   <folder>/*.cpp          the library, a shared target named after the folder
#                           (shared, so that every persistent class's static
#                           registration runs even when nothing names the class)
#   <folder>/tests/*.cpp    one GoogleTest executable <Name>Tests, labelled <Name>
#   <folder>/tests/resources  a resource folder for those tests (CELVANE_TEST_RESOURCES)
#   <folder>/tests/data       files the tests read (CELVANE_TEST_DATA)
#   <folder>/bench/*.cpp    one Google Benchmark executable <Name>Bench, and one
#                           <Name>_<file> per source with a main of its own,
#                           each run once at its smallest size as the test of
#                           the same name (label bench; celvane_benchmarks)

# Without QT_NO_KEYWORDS Qt's headers define "emit", "signals" and "slots" as
# macros ("emit" as nothing): a source that names something "emit" and shares
# a unit (celvane_unity) or a precompiled header with Qt would silently drop
# its calls. So those words are plain names everywhere, and Qt code writes
# Q_EMIT, Q_SIGNALS and Q_SLOTS. An expression with no effect is an error, and
# so is deleting an object whose type is incomplete there: its destructor
# would silently not run.
add_compile_definitions(QT_NO_KEYWORDS)
set(CELVANE_WARNINGS -Wall -Wextra -Wno-unused-parameter -Werror=unused-value -Werror=delete-incomplete)
# Sanitized libraries are optimised (-O1), so that the tests run at a useful
# speed and see optimised code, but not at the program's -O2, which under the
# sanitizers takes half again as long to compile (a third of a clean build's
# time goes into them). Test and benchmark sources are compiled at -O0: their
# time goes into the libraries, and this halves their build.
set(CELVANE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
# The null check guards every pointer and member use, and compiling it costs a
# third of a sanitized library's build; AddressSanitizer already reports a
# dereference of null, with its stack, as the crash it is.
set(CELVANE_LIBRARY_SANITIZER_EXCEPTIONS -fno-sanitize=null)
# Test and benchmark sources take AddressSanitizer alone: their reads of what
# the libraries hand back are still checked, and undefined behaviour is looked
# for in the libraries, where the code under test is (the checks cost a sixth
# of a test unit's compile time). Their programs link both runtimes.
set(CELVANE_TEST_SANITIZER_FLAGS -fsanitize=address -fno-omit-frame-pointer)
set(CELVANE_LIBRARY_OPTIMISATION -O1 CACHE STRING "Optimisation of sanitized libraries")
# Line tables are enough for sanitizer reports and cost far less to build.
set(CELVANE_DEBUG_INFO -g1 CACHE STRING "Debug information level of sanitized builds")
if(CELVANE_SANITIZE)
  set(CMAKE_CXX_FLAGS_DEBUG ${CELVANE_DEBUG_INFO})
  set(CMAKE_C_FLAGS_DEBUG ${CELVANE_DEBUG_INFO})
endif()

option(CELVANE_PRECOMPILED_HEADERS "Precompile the standard, Qt and GoogleTest headers" ON)
# Headers every target precompiles; GoogleTest for tests. Targets that link
# Qt's widgets (celvane_links_widgets) also take most of the Qt headers their
# sources include: those read them in nearly every unit. Elsewhere they cost
# more than they save (loading the larger header, and every operator<< of Qt
# in overload resolution, made the model's test units a quarter slower). No
# header here may depend on a macro that differs between the targets of one
# set (QtTest reads QT_NETWORK_LIB, so it stays out): gcc would set the
# precompiled header aside (-Winvalid-pch says so) and read the headers again.
set(CELVANE_PCH_STD <algorithm> <cmath> <cstddef> <cstdint> <cstring> <functional> <limits> <map>
    <memory> <set> <string> <utility> <vector>)
set(CELVANE_PCH_QT_WIDGETS <QByteArray> <QCoreApplication> <QDataStream> <QDir> <QElapsedTimer>
    <QEvent> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject> <QPointer> <QString> <QStringList>
    <QTemporaryDir> <QTimer> <QVariant> <QAction> <QColor> <QCursor> <QGuiApplication> <QIcon>
    <QImage> <QKeyEvent> <QMouseEvent> <QPainter> <QPainterPath> <QPixmap> <QApplication>
    <QCheckBox> <QComboBox> <QDialog> <QLabel> <QLineEdit> <QListWidget> <QMainWindow> <QMenu>
    <QPushButton> <QToolButton> <QVBoxLayout> <QWidget>)
set(CELVANE_PCH_TEST <gtest/gtest.h>)

# lld links the sanitized programs in about half the time of the default
# linker (scripts/packages.sh installs it).
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld CELVANE_HAS_LLD)
if(CELVANE_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()
# A program names only the libraries it calls itself, not every one CMake
# passes down from its libraries: the dynamic linker looks each symbol up
# through the loaded libraries in that order (breadth first), and the C and
# C++ runtimes and Qt came after some sixty others, behind every library of
# ours. Libraries still name all they depend on, so that the same libraries
# load (and register their persistent classes) as before.
add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:LINKER:--as-needed>)

# GCC 12's straight-line vectoriser folds a pair of double-to-float
# narrowings followed by the widenings back into nothing, so a point stored
# in single precision (a path point) reads back unrounded in optimised code:
# results would differ from what is saved and between optimisation levels.
set(CELVANE_CODE_FLAGS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(CELVANE_CODE_FLAGS -fno-tree-slp-vectorize)
endif()

if(CELVANE_SANITIZE)
  # Sanitizer defaults of every test and benchmark program (see the source).
  add_library(celvane_sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp)
endif()

# celvane_apply_flags(target [TEST]): TEST for test and benchmark programs.
function(celvane_apply_flags target)
  get_target_property(type ${target} TYPE)
  target_compile_options(${target} PRIVATE ${CELVANE_WARNINGS} ${CELVANE_CODE_FLAGS})
  if("TEST" IN_LIST ARGN)
    # test_home.h, the folder of a test program's own settings and documents.
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake)
  endif()
  if(CELVANE_SANITIZE)
    if("TEST" IN_LIST ARGN)
      target_compile_options(${target} PRIVATE -O0 ${CELVANE_TEST_SANITIZER_FLAGS})
    else()
      target_compile_options(${target} PRIVATE ${CELVANE_LIBRARY_OPTIMISATION}
                             ${CELVANE_SANITIZER_FLAGS} ${CELVANE_LIBRARY_SANITIZER_EXCEPTIONS})
    endif()
    # Every sanitized program, the tests' and the program the real-display
    # tests start alike.
    if(type STREQUAL "EXECUTABLE")
      target_link_libraries(${target} PRIVATE celvane_sanitizer_defaults)
    endif()
    target_link_options(${target} PRIVATE ${CELVANE_SANITIZER_FLAGS})
  endif()
  # A library's calls of its own functions are bound when it is linked, not
  # looked up by the dynamic linker through every loaded library at start.
  # Its inline and template functions (std::set, small geometry operators)
  # thus stay in the library: otherwise a sanitized test program's copies,
  # compiled at -O0, would stand in for them. Data is still looked up, so
  # that every library shares one copy of a static member or singleton.
  if(type STREQUAL "SHARED_LIBRARY")
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
  endif()
endfunction()

# celvane_pch_flags(target): lets ccache reuse results of sources that
# include a precompiled header, hashing the header's name rather than its
# compiled form (see CCACHE_SLOPPINESS in scripts/configure.sh).
function(celvane_pch_flags target)
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -fpch-preprocess)
    elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
  endif()
endfunction()

# celvane_precompile(target [TEST]): precompiled headers of a library or a
# test or benchmark program (TEST). Under gcc, the targets of a kind (library
# or test) and a header set share one, built once by a target of its own with
# the same flags (a header built per target cost as much as several of its
# sources); other compilers check the macros of the command line against the
# header's, so there each target builds its own. A library or test added
# later needs nothing more.
function(celvane_precompile target)
  if(NOT CELVANE_PRECOMPILED_HEADERS)
    return()
  endif()
  set(headers ${CELVANE_PCH_STD})
  set(kind library)
  if("TEST" IN_LIST ARGN)
    set(kind test)
  endif()
  set(owner celvane_pch_${kind})
  set(qt_module Qt6::Core)
  celvane_links_widgets(widgets ${target})
  if(widgets)
    list(APPEND headers ${CELVANE_PCH_QT_WIDGETS})
    set(owner celvane_pch_${kind}_widgets)
    set(qt_module Qt6::Widgets)
  endif()
  if(kind STREQUAL "test")
    list(APPEND headers ${CELVANE_PCH_TEST})
  endif()
  celvane_pch_flags(${target})
  # A target's moc unit is mostly empty (celvane_unity_moc): it reads its few
  # headers faster than it would load a precompiled header with Qt's.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_precompile_headers(${target} PRIVATE ${headers})
    return()
  endif()
  if(NOT TARGET ${owner})
    add_library(${owner} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_owner.cpp)
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF)
    # Every target links Qt, which adds its own compile flags.
    target_link_libraries(${owner} PRIVATE ${qt_module})
    if(kind STREQUAL "test")
      target_link_libraries(${owner} PRIVATE GTest::gtest)
      celvane_apply_flags(${owner} TEST)
      # Compiled as the test programs are: position-independent executables.
      if(CMAKE_POSITION_INDEPENDENT_CODE)
        set_target_properties(${owner} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
        target_compile_options(${owner} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIE})
      endif()
    else()
      celvane_apply_flags(${owner})
    endif()
    target_precompile_headers(${owner} PRIVATE ${headers})
    celvane_pch_flags(${owner})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# celvane_precompile_test(target library): precompiled headers of a test or
# benchmark program of the library, unless the library takes none (NO_PCH).
function(celvane_precompile_test target library)
  get_target_property(no_pch ${library} CELVANE_NO_PCH)
  if(NOT no_pch)
    celvane_precompile(${target} TEST)
  endif()
endfunction()

# A target's moc step waits only for its own sources, not for every library
# it links to be built (CMake's default): moc reads headers, which the
# sources hold, so a library's units need not wait for the link of each one
# below it.
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

option(CELVANE_UNITY_BUILD "Compile the sources of each folder of a target together, a few at a time" ON)
# Nearly all of a sanitized unit's time goes into generating code, not into
# reading headers (the precompiled ones): the larger win of a unit is that
# the inline functions of Qt, the standard library and GoogleTest it uses are
# compiled, instrumented, once for all its sources. Against units of 8 the
# same sources cost up to a third less (a widget library's tests), most
# targets a tenth, at about 1 GB for the compiler; an edit recompiles more,
# which a build with CELVANE_UNITY_BUILD=OFF avoids.
set(CELVANE_UNITY_SOURCES 24 CACHE STRING "Sources compiled together, on average")

# celvane_unity(target root): most of a source's compile time goes into the
# headers it includes (Qt's above all), so the sources of each folder of a
# target are compiled a few at a time in one unit. A source joins the unit
# picked by a hash of its file name, so adding or removing one changes only
# its own unit. Names private to a source (anonymous namespace, static) must
# therefore be distinct within its target; a source that cannot share a unit
# sets the source property SKIP_UNITY_BUILD_INCLUSION in its CMakeLists. The
# units name their sources by relative paths, so that checkouts in other
# folders share their compiler cache entries.
function(celvane_unity target root)
  if(NOT CELVANE_UNITY_BUILD)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY CELVANE_UNITY_ROOT ${root})
  # Written once the folder's CMakeLists has set its source properties.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL celvane_write_unity [[${target}]])")
endfunction()

# celvane_unity_moc(out target source): the moc output of the source's own
# header (same name, .h) when that header declares a class for moc and the
# target finds it first in its own include folders. A unit that includes it
# makes AUTOMOC leave it out of the target's separate mocs_compilation unit,
# which read every such header again; in the unit the headers are read
# already. A header that gains or loses its macro later still builds (moc
# then writes an empty file, or AUTOMOC compiles it separately).
function(celvane_unity_moc out target src)
  set(${out} "" PARENT_SCOPE)
  get_filename_component(dir ${src} DIRECTORY)
  get_filename_component(base ${src} NAME_WLE)
  if(NOT EXISTS ${dir}/${base}.h)
    return()
  endif()
  file(STRINGS ${dir}/${base}.h macros REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)")
  if(NOT macros)
    return()
  endif()
  get_target_property(include_dirs ${target} INCLUDE_DIRECTORIES)
  foreach(include_dir IN LISTS include_dirs)
    if(EXISTS ${include_dir}/${base}.h)
      if(include_dir STREQUAL dir)
        set(${out} moc_${base}.cpp PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
endfunction()

# celvane_unit_renames(source old=new...): names the source defines under
# other names, in its unit or compiled alone.
function(celvane_unit_renames src)
  set_source_files_properties(${src} PROPERTIES CELVANE_UNIT_RENAMES "${ARGN}"
                              COMPILE_DEFINITIONS "${ARGN}")
endfunction()

function(celvane_write_unity target)
  get_target_property(root ${target} CELVANE_UNITY_ROOT)
  get_target_property(sources ${target} SOURCES)
  set(folders)
  foreach(src IN LISTS sources)
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(NOT src MATCHES "\\.cpp$" OR skip)
      continue()
    endif()
    get_filename_component(dir ${src} DIRECTORY)
    list(APPEND folders ${dir})
    list(APPEND sources_in_${dir} ${src})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  # Folders of a source or a few would make units of their own that each pay
  # the whole fixed cost of a unit (the precompiled header, the sanitizers'
  # code for every inline function used): their sources share the target's
  # pooled units instead.
  math(EXPR few "${CELVANE_UNITY_SOURCES} / 2")
  set(groups)
  set(pool)
  foreach(dir IN LISTS folders)
    list(LENGTH sources_in_${dir} count)
    if(count LESS few)
      list(APPEND pool ${sources_in_${dir}})
    else()
      file(RELATIVE_PATH rel ${root} ${dir})
      string(MAKE_C_IDENTIFIER "unity_${rel}" group)
      string(REGEX REPLACE "_$" "" group ${group})
      list(APPEND groups ${group})
      set(sources_of_${group} ${sources_in_${dir}})
    endif()
  endforeach()
  if(pool)
    list(APPEND groups unity_pool)
    set(sources_of_unity_pool ${pool})
  endif()
  set(unity_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
  set(new_unit OFF)
  foreach(group IN LISTS groups)
    list(LENGTH sources_of_${group} count)
    math(EXPR units "(${count} + ${CELVANE_UNITY_SOURCES} / 2) / ${CELVANE_UNITY_SOURCES}")
    if(units LESS 1)
      set(units 1)
    endif()
    foreach(src IN LISTS sources_of_${group})
      get_filename_component(file ${src} NAME)
      string(SHA1 hash ${file})
      string(SUBSTRING ${hash} 0 6 hash)
      math(EXPR unit "0x${hash} % ${units}")
      list(APPEND members_${unit} ${src})
    endforeach()
    math(EXPR last "${units} - 1")
    foreach(unit RANGE ${last})
      list(LENGTH members_${unit} size)
      if(size GREATER 1)
        set(content "/* Generated by celvane_unity (cmake/Celvane.cmake). */\n")
        foreach(src IN LISTS members_${unit})
          file(RELATIVE_PATH include ${unity_dir} ${src})
          # Names a source defines that its program has several of (its own
          # main, a fuzz target's entry points) are renamed within it.
          get_source_file_property(renames ${src} CELVANE_UNIT_RENAMES)
          if(NOT renames)
            set(renames)
          endif()
          foreach(rename IN LISTS renames)
            string(REPLACE "=" " " rename ${rename})
            string(APPEND content "#define ${rename}\n")
          endforeach()
          string(APPEND content "#include \"${include}\"\n")
          foreach(rename IN LISTS renames)
            string(REGEX REPLACE "=.*" "" rename ${rename})
            string(APPEND content "#undef ${rename}\n")
          endforeach()
          celvane_unity_moc(moc ${target} ${src})
          if(moc)
            string(APPEND content "#include \"${moc}\"\n")
          endif()
        endforeach()
        set(unit_file ${unity_dir}/${group}_${unit}.cpp)
        if(NOT EXISTS ${unit_file})
          set(new_unit ON)
        endif()
        # Rewritten only when its sources change, so nothing recompiles.
        file(CONFIGURE OUTPUT ${unit_file} CONTENT "${content}" @ONLY)
        target_sources(${target} PRIVATE ${unit_file})
        set_source_files_properties(${members_${unit}} PROPERTIES HEADER_FILE_ONLY ON)
      endif()
      unset(members_${unit})
    endforeach()
  endforeach()
  # moc runs again only for files it read last time: a new unit may include
  # the moc output of a source that was compiled alone, which it would then
  # never write. Its stamp removed, it runs in the next build.
  if(new_unit)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# Every GoogleTest case is a CTest test of its own, but a sanitized program's
# start and exit (about a second of processor time for a widget program) cost
# far more than most cases: the cases of a program first run together in a
# few shared runs, one per CELVANE_TEST_CASES_PER_RUN cases written in its
# sources (at most CELVANE_TEST_SHARDS), and a case that passed there is not
# run again (scripts/run-test-case.sh; anything else runs alone as before).
set(CELVANE_TEST_SHARDS 4 CACHE STRING "Most shared runs of each test program")
set(CELVANE_TEST_CASES_PER_RUN 60 CACHE STRING "Test cases of a program per shared run")
# CTest itself spends a few milliseconds of processor time on each of its
# tests (more the more it holds), as much as thousands of small cases: off,
# a library's cases are no CTest tests of their own, and the check after its
# shared runs reports each case and answers it as its test would (its run
# alone when no shared run passed it). The test command turns it off.
option(CELVANE_TEST_CASE_ENTRIES "Every case of a library's test program is a CTest test of its own" ON)
# OpenGL and real-display cases last seconds each, most of it spent waiting
# for a window or a virtual X server of the case's own, so their programs run
# in more, smaller shared runs at the same time (scripts/test.sh runs that
# pass with more jobs than processors).
# A real-display program's long cases (20-50 s) are shared out by their last
# times (scripts/run-test-case.sh), so that two of them rarely share a run.
set(CELVANE_GL_TEST_CASES_PER_RUN 2 CACHE STRING "OpenGL test cases of a program per shared run")
set(CELVANE_GL_TEST_SHARDS 12 CACHE STRING "Most shared runs of each OpenGL test program")
# Time limits in seconds (scripts/run-test-case.sh): a shared run, and a case
# run alone, that take longer are stopped and fail, naming the case they were
# in. CTest's own limits are a little longer, so that the script reports.
set(CELVANE_TEST_RUN_TIMEOUT 900 CACHE STRING "Longest time of a shared run of a test program")
set(CELVANE_TEST_CASE_TIMEOUT 300 CACHE STRING "Longest time of a test case run alone")
math(EXPR CELVANE_CTEST_RUN_TIMEOUT "${CELVANE_TEST_RUN_TIMEOUT} + 60")
math(EXPR CELVANE_CTEST_CASE_TIMEOUT "${CELVANE_TEST_CASE_TIMEOUT} + 60")
set(CELVANE_TEST_TIMEOUTS CELVANE_RUN_TIMEOUT=${CELVANE_TEST_RUN_TIMEOUT}
    CELVANE_CASE_TIMEOUT=${CELVANE_TEST_CASE_TIMEOUT})
# cmake/case-times/<program>.txt: the cases' times of a measured run (lines
# "milliseconds Suite.case", as build/test/test-runs/<program>/case-times),
# kept with the sources so that a first run shares out a program of long
# cases evenly too; later runs use their own last times.

# Each case's process starts as scripts/case-check, a small program that
# answers a case that passed in its shared run of this CTest run by itself
# (a shell started a case cost about as much as the case) and hands
# everything else to scripts/run-test-case.sh, unchanged. Optimised and
# unsanitized: it is the test runner's, not the product's.
if(CELVANE_BUILD_TESTS AND NOT TARGET celvane_case_check)
  add_executable(celvane_case_check ${CMAKE_SOURCE_DIR}/scripts/case-check/case_check.cpp)
  set_target_properties(celvane_case_check PROPERTIES
    OUTPUT_NAME case-check RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_compile_options(celvane_case_check PRIVATE -O2 -fno-exceptions -fno-rtti ${CELVANE_WARNINGS})
  target_link_options(celvane_case_check PRIVATE -static-libstdc++ -static-libgcc)
  # It must answer every case as the script would.
  add_test(NAME celvane_case_check_agrees_with_the_script
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/case-check/agrees.sh $<TARGET_FILE:celvane_case_check>
            ${CMAKE_SOURCE_DIR}/scripts/run-test-case.sh)
  # The check after a program's shared runs, when it reports every case.
  add_test(NAME celvane_case_check_reports_every_case
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/case-check/reports-every-case.sh ${CMAKE_SOURCE_DIR}/scripts/run-test-case.sh)
endif()

# celvane_shared_test_runs(test_target label [lock]): the shared runs of a
# test program, set up before its cases, and the launcher of its cases; lock
# names a resource (RESOURCE_LOCK) that no other test holding it may use at
# the same time.
function(celvane_shared_test_runs test_target label)
  set(runner ${CMAKE_SOURCE_DIR}/scripts/run-test-case.sh)
  set(results ${CMAKE_BINARY_DIR}/test-runs/${test_target})
  # Discovery and every case go through the launcher, by way of its checker.
  set_target_properties(${test_target} PROPERTIES
    CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/tools/case-check;${runner};--results;${results}")
  add_dependencies(${test_target} celvane_case_check)
  # Cases as written (a parameterised one counts once).
  get_target_property(sources ${test_target} SOURCES)
  set(cases 0)
  foreach(src IN LISTS sources)
    if(src MATCHES "\\.cpp$" AND EXISTS ${src})
      file(STRINGS ${src} found REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
      list(LENGTH found count)
      math(EXPR cases "${cases} + ${count}")
    endif()
  endforeach()
  math(EXPR runs "(${cases} + ${CELVANE_TEST_CASES_PER_RUN} - 1) / ${CELVANE_TEST_CASES_PER_RUN}")
  if(runs LESS 1)
    set(runs 1)
  elseif(runs GREATER CELVANE_TEST_SHARDS)
    set(runs ${CELVANE_TEST_SHARDS})
  endif()
  math(EXPR last "${runs} - 1")
  set(environment ${CELVANE_TEST_ENVIRONMENT} ${CELVANE_TEST_TIMEOUTS})
  if(test_target IN_LIST CELVANE_NUMBER_TESTS)
    list(APPEND label numbers)
  endif()
  set(stored_times ${CMAKE_SOURCE_DIR}/cmake/case-times/${test_target}.txt)
  if(EXISTS ${stored_times})
    list(APPEND environment CELVANE_CASE_TIMES=${stored_times})
  endif()
  foreach(index RANGE ${last})
    add_test(NAME ${test_target}_shared_run_${index}
      COMMAND ${runner} --shard ${results} $<TARGET_FILE:${test_target}> ${index} ${runs})
    set_tests_properties(${test_target}_shared_run_${index} PROPERTIES
      FIXTURES_SETUP ${test_target} LABELS "${label}" TIMEOUT ${CELVANE_CTEST_RUN_TIMEOUT}
      ENVIRONMENT "${environment}")
    if(ARGN)
      set_tests_properties(${test_target}_shared_run_${index} PROPERTIES RESOURCE_LOCK ${ARGN})
    endif()
  endforeach()
  # After the cases: a shared run that ended badly with no case to show it
  # (a crash or leak at exit), or that ran no GoogleTest cases, fails here.
  # CELVANE_CASES_IN_CHECK (set by celvane_library): the check reports and
  # answers every case, which has no CTest test of its own.
  set(cases)
  if(CELVANE_CASES_IN_CHECK)
    set(cases --cases)
  endif()
  add_test(NAME ${test_target}_shared_run_check
    COMMAND ${runner} --check ${results} $<TARGET_FILE:${test_target}> ${cases})
  # Its cases run alone each within their own limit; this one only bounds
  # a program all of whose cases hang.
  set_tests_properties(${test_target}_shared_run_check PROPERTIES
    FIXTURES_CLEANUP ${test_target} LABELS "${label}" TIMEOUT 3600 ENVIRONMENT "${environment}")
endfunction()

# Test properties of every discovered case: a skipped case shows as skipped
# in CTest's summary, not as passed.
set(CELVANE_CASE_PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" TIMEOUT ${CELVANE_CTEST_CASE_TIMEOUT})

# celvane_source_folders(out root): root and its subfolders that hold sources,
# leaving out tests, benchmarks, fuzz targets, test resources or data, and a
# program's entry (main/), which its CMakeLists builds as an executable.
function(celvane_source_folders out root)
  set(result ${root})
  file(GLOB_RECURSE headers_and_sources LIST_DIRECTORIES false CONFIGURE_DEPENDS
       RELATIVE ${root} ${root}/*.cpp ${root}/*.h)
  foreach(file IN LISTS headers_and_sources)
    get_filename_component(dir ${file} DIRECTORY)
    if(dir STREQUAL "" OR dir MATCHES "(^|/)(tests|bench|fuzz|resources|data|main)(/|$)")
      continue()
    endif()
    list(APPEND result ${root}/${dir})
  endforeach()
  list(REMOVE_DUPLICATES result)
  list(SORT result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# celvane_gl_tests(name depends test_depends): tests/gl/*.cpp of a library,
# the tests that need OpenGL, as the program <Name>GLTests with its own main
# (which prepares OpenGL before the application object exists), labelled
# "gl" only: scripts/test.sh runs them under a virtual X server. Benchmarks
# that need OpenGL, bench/gl/*.cpp, are labelled "bench;gl" likewise.
function(celvane_gl_tests name depends test_depends)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE gl_sources CONFIGURE_DEPENDS ${dir}/tests/gl/*.cpp ${dir}/tests/gl/*.h)
  if(gl_sources)
    set(test_target ${name}GLTests)
    add_executable(${test_target} ${gl_sources})
    celvane_unity(${test_target} ${dir}/tests/gl)
    set_property(GLOBAL APPEND PROPERTY CELVANE_TEST_TARGETS ${test_target})
    target_link_libraries(${test_target} PRIVATE ${name} ${test_depends} GTest::gtest GTest::gmock)
    target_include_directories(${test_target} PRIVATE ${dir}/tests ${dir}/tests/gl)
    target_compile_definitions(${test_target} PRIVATE CELVANE_TEST_DATA="${dir}/tests/data")
    celvane_apply_flags(${test_target} TEST)
    celvane_precompile_test(${test_target} ${name})
    add_dependencies(${test_target} celvane_resources)
    # Programs that own the X server's clipboard (and read it with xclip)
    # would take it from each other: they run one at a time.
    set(lock)
    foreach(src IN LISTS gl_sources)
      file(STRINGS ${src} uses_clipboard REGEX "QClipboard|xclip")
      if(uses_clipboard)
        set(lock celvane_x_clipboard)
      endif()
    endforeach()
    set(CELVANE_TEST_CASES_PER_RUN ${CELVANE_GL_TEST_CASES_PER_RUN})
    set(CELVANE_TEST_SHARDS ${CELVANE_GL_TEST_SHARDS})
    # CELVANE_GL_OWN_DISPLAY, set by a library's CMakeLists: its cases drive
    # the real pointer, so the program runs on an X server of its own
    # (scripts/run-test-case.sh).
    set(CELVANE_TEST_ENVIRONMENT)
    if(CELVANE_GL_OWN_DISPLAY)
      set(CELVANE_TEST_ENVIRONMENT CELVANE_OWN_DISPLAY=1)
    endif()
    celvane_shared_test_runs(${test_target} gl ${lock})
    set(lock_property)
    if(lock)
      set(lock_property RESOURCE_LOCK ${lock})
    endif()
    if(CELVANE_TEST_ENVIRONMENT)
      list(APPEND lock_property ENVIRONMENT ${CELVANE_TEST_ENVIRONMENT})
    endif()
    gtest_discover_tests(${test_target}
      NO_PRETTY_VALUES
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS gl FIXTURES_REQUIRED ${test_target} ${CELVANE_CASE_PROPERTIES} ${lock_property})
  endif()
  celvane_benchmarks(${name} ${name}GL ${dir}/bench/gl "bench;gl")
endfunction()

# celvane_benchmarks(library prefix folder labels): the Google Benchmark
# programs of a folder. The benchmarks on Google Benchmark's own main are one
# program, <prefix>Bench. A source with a main of its own (an application
# object, OpenGL) is a program of its own, <library>_<file>, but sources whose
# mains only hand over to one runner that sets up what they need
# (`return Runner(argc, argv);` and nothing else), two or more of them, are
# one program, <prefix>AppBench, compiled together: the first one's main is
# the program's, the others' are renamed out of the way. Benchmarks cannot
# rot unseen: each program is a test (labels) that runs every benchmark once
# at its smallest size, under the same sanitizers; nothing is asserted on time.
# The shared programs' sources are compiled in units (celvane_unity), as a
# library's are: names private to a source are distinct within the folder.
function(celvane_benchmarks library prefix folder labels)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(shared)
  set(handed_over)
  set(runners)
  foreach(src IN LISTS sources)
    file(STRINGS ${src} own_main REGEX "^int main\\(")
    if(NOT own_main)
      list(APPEND shared ${src})
      continue()
    endif()
    file(READ ${src} text)
    if(text MATCHES "\nint main\\(int argc, char\\*\\* argv\\)\n{\n    return ([A-Za-z_][A-Za-z0-9_]*)\\(argc, argv\\);\n}")
      list(APPEND handed_over ${src})
      list(APPEND runners ${CMAKE_MATCH_1})
    else()
      get_filename_component(stem ${src} NAME_WE)
      celvane_benchmark_program(${library} ${library}_${stem} "${labels}" ${src})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES runners)
  list(LENGTH runners runner_count)
  if(runner_count GREATER 1)
    message(FATAL_ERROR "the benchmarks of ${folder} hand over to different runners (${runners}): "
                        "one program of a folder has one main")
  endif()
  list(LENGTH handed_over handed_over_count)
  if(handed_over_count EQUAL 1)
    get_filename_component(stem ${handed_over} NAME_WE)
    celvane_benchmark_program(${library} ${library}_${stem} "${labels}" ${handed_over})
  elseif(handed_over)
    celvane_benchmark_program(${library} ${prefix}AppBench "${labels}" ${handed_over})
    list(SUBLIST handed_over 1 -1 renamed)
    foreach(src IN LISTS renamed)
      get_filename_component(stem ${src} NAME_WE)
      celvane_unit_renames(${src} main=celvane_main_${stem})
    endforeach()
    celvane_unity(${prefix}AppBench ${folder})
  endif()
  if(shared)
    celvane_benchmark_program(${library} ${prefix}Bench "${labels}" ${shared})
    target_link_libraries(${prefix}Bench PRIVATE benchmark::benchmark_main)
    celvane_unity(${prefix}Bench ${folder})
  endif()
endfunction()

function(celvane_benchmark_program library target labels)
  add_executable(${target} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY CELVANE_TEST_TARGETS ${target})
  target_link_libraries(${target} PRIVATE ${library} benchmark::benchmark)
  celvane_apply_flags(${target} TEST)
  # The tests' precompiled header, GoogleTest's included, wants its flags.
  target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_OPTIONS>)
  celvane_precompile_test(${target} ${library})
  add_test(NAME ${target} COMMAND ${CMAKE_SOURCE_DIR}/scripts/run-benchmark.sh $<TARGET_FILE:${target}>)
  if(target IN_LIST CELVANE_NUMBER_TESTS)
    list(APPEND labels numbers)
  endif()
  set_tests_properties(${target} PROPERTIES LABELS "${labels}" TIMEOUT 600)
endfunction()

# celvane_library(Name [GUI_TESTS|QGUI_TESTS] [NO_PCH] [DEPENDS targets...]
#                  [TEST_DEPENDS targets...] [EXTRA_SOURCES files...]
#                  [OWN_TEST_FOLDERS folders...])
# GUI_TESTS: the tests need a QApplication (widgets); QGUI_TESTS: a
# QGuiApplication (fonts, pixmaps); others get a QCoreApplication.
# NO_PCH: the library's sources do not take the shared precompiled headers.
function(celvane_library name)
  cmake_parse_arguments(ARG "GUI_TESTS;QGUI_TESTS;NO_PCH" "" "DEPENDS;EXTRA_SOURCES;TEST_DEPENDS;OWN_TEST_FOLDERS"
                        ${ARGN})
  # A large library groups its sources in subfolders by concern; each
  # subfolder is an include directory, so headers are named without a path.
  celvane_source_folders(folders ${CMAKE_CURRENT_SOURCE_DIR})
  set(sources)
  foreach(folder IN LISTS folders)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    list(APPEND sources ${folder_sources})
  endforeach()
  # A main in a library would stand in for the main of every program that
  # links it, a test program's included (which then registers no case).
  foreach(src IN LISTS sources ARG_EXTRA_SOURCES)
    if(src MATCHES "\\.cpp$" AND EXISTS ${src})
      file(STRINGS ${src} own_main REGEX "^int main\\(")
      if(own_main)
        message(FATAL_ERROR "${src} defines main: a program's entry goes in a main/ folder, "
                            "built by the library's CMakeLists as an executable of its own")
      endif()
    endif()
  endforeach()
  add_library(${name} SHARED ${sources} ${ARG_EXTRA_SOURCES})
  celvane_unity(${name} ${CMAKE_CURRENT_SOURCE_DIR})
  target_include_directories(${name} PUBLIC ${folders})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  celvane_apply_flags(${name})
  if(ARG_NO_PCH)
    set_property(TARGET ${name} PROPERTY CELVANE_NO_PCH ON)
  else()
    celvane_precompile(${name})
  endif()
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
      # tests/gl is a program of its own (celvane_gl_tests).
      if(folder MATCHES "/tests/gl(/|$)")
        continue()
      endif()
      # OWN_TEST_FOLDERS: test folders the library's CMakeLists builds as
      # programs of their own (their cases make their own application object).
      set(own_folder OFF)
      foreach(own IN LISTS ARG_OWN_TEST_FOLDERS)
        if(folder STREQUAL "${CMAKE_CURRENT_SOURCE_DIR}/tests/${own}")
          set(own_folder ON)
        endif()
      endforeach()
      if(own_folder)
        continue()
      endif()
      file(GLOB folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
      list(APPEND test_sources ${folder_sources})
    endforeach()
  endif()
  celvane_gl_tests(${name} "${ARG_DEPENDS}" "${ARG_TEST_DEPENDS}")
  if(test_sources)
    set(test_target ${name}Tests)
    add_executable(${test_target} ${test_sources})
    celvane_unity(${test_target} ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    set_property(GLOBAL APPEND PROPERTY CELVANE_TEST_TARGETS ${test_target})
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
    celvane_precompile_test(${test_target} ${name})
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
    if(NOT CELVANE_TEST_CASE_ENTRIES)
      set(CELVANE_CASES_IN_CHECK ON)
    endif()
    celvane_shared_test_runs(${test_target} ${name})
    if(CELVANE_TEST_CASE_ENTRIES)
      # Cases keep gtest's own names (index or name generator): printed
      # parameter values would put padding bytes into the names, so a case
      # would be named differently on every run.
      gtest_discover_tests(${test_target}
        NO_PRETTY_VALUES
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${name} FIXTURES_REQUIRED ${test_target} ${CELVANE_CASE_PROPERTIES})
    endif()
  endif()

  celvane_benchmarks(${name} ${name} ${CMAKE_CURRENT_SOURCE_DIR}/bench "bench;${name}")
endfunction()

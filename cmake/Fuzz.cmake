# Fuzz targets: celvane_fuzz_target(<Library> <source> [NAME <name>]
# [INSTRUMENT <libraries>...] [SECONDS <n>] [INCLUDE <folders>...]
# [DEFINITIONS <macros>...] [OWN_UNIT] [PROGRAM <name>]) in a library's
# fuzz/ folder, with seeds in fuzz/corpus (fuzz/corpus/<name> for a named
# target). The source defines LLVMFuzzerTestOneInput (and
# LLVMFuzzerInitialize if it needs to).
# Each builds <Library>_fuzz, or <Library>_<name>_fuzz, and with tests on the
# ctest test of the same name (label fuzz), which runs it for
# CELVANE_FUZZ_TEST_PERCENT percent of <n> seconds (default
# CELVANE_FUZZ_SECONDS), rounded, at least one.
# Targets whose seeds the program writes write them again into the folder
# named by the environment variable CELVANE_FUZZ_SEEDS, and exit, when it is
# set. OWN_UNIT: the source defines a stand-in of its own for a class that
# other targets' headers define, so it never shares a unit with them.
# PROGRAM: under our driver the target goes into celvane_fuzz_<name>, with
# the other targets that name it, instead of celvane_fuzz (below).
#
# - Under gcc (the test command): the targets are one program, celvane_fuzz
#   (or that of their PROGRAM), linked against the sanitized libraries
#   already built for the tests, with our own driver (cmake/fuzz_driver.cpp):
#   it runs every seed, then mutants of them from a fixed-seeded generator,
#   and saves an input that crashes or times out in
#   <build>/fuzz-artifacts/<target>. Nothing is compiled twice, and the
#   targets' sources are compiled together in a few units with the tests'
#   precompiled header. bin/<target> is a link to its program, which runs the
#   target its own name names (celvane_fuzz_program). Names private to a fuzz
#   source are therefore distinct across all of them. A program loads every
#   library its targets read through at each start: with all of them, about
#   two hundred shared objects, that is 0.4 s of processor time a start,
#   against under a tenth for the few up to GraphicLib. The targets over those
#   few are one program of their own (PROGRAM base).
# - Under clang: the target links libFuzzer (coverage-guided), for long runs
#   by hand; the library and the INSTRUMENT libraries it reads through are
#   instrumented for coverage when CELVANE_FUZZ_INSTRUMENT is on. Its test runs
#   from the seeds into a working corpus in the build folder.
# - Under gcc with CELVANE_FUZZ_SUBBUILD on (off by default): one clang
#   sub-build (<build>/fuzz-clang) builds every target with libFuzzer, compiling
#   the libraries under fuzz and those below them a second time, and the tests
#   run those binaries instead.

set(CELVANE_FUZZ_SECONDS 10 CACHE STRING "How long a fuzz target runs in its test unless it says")
# The fuzz tests are a quick check beside the unit tests, each keeping a
# processor busy for all its time: at their full seconds, on two cores, a
# quarter of the main pass of a test command with nothing to build. Every
# seed runs whatever the share; the mutants come from a fixed-seeded
# generator, so each run repeats the same ones and a longer share only tries
# more of that one sequence. A fifth (a second or two a target, hundreds to
# thousands of mutants) keeps the check; long searches are for
# scripts/fuzz.sh (or this at 100 or more).
set(CELVANE_FUZZ_TEST_PERCENT 20 CACHE STRING "Share of its seconds that each fuzz test runs, in percent")
option(CELVANE_FUZZ_INSTRUMENT "Instrument the libraries under fuzz for coverage" OFF)
option(CELVANE_FUZZ_SUBBUILD "Build the fuzz targets with libFuzzer in a clang sub-build" OFF)
set(CELVANE_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
set(CELVANE_FUZZ_SUBBUILD_DIR ${CMAKE_BINARY_DIR}/fuzz-clang)

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_custom_target(celvane_fuzzers)
elseif(CELVANE_BUILD_TESTS AND NOT CELVANE_FUZZ_SUBBUILD)
  add_library(celvane_fuzz_driver STATIC ${CMAKE_CURRENT_LIST_DIR}/fuzz_driver.cpp)
  celvane_apply_flags(celvane_fuzz_driver TEST)
endif()

# Instruments the libraries the fuzz targets read through, once all of them
# are defined (a target may read through a library defined after its own).
function(celvane_fuzz_instrument)
  get_property(libraries GLOBAL PROPERTY CELVANE_FUZZ_INSTRUMENTED)
  list(REMOVE_DUPLICATES libraries)
  foreach(library ${libraries})
    target_compile_options(${library} PRIVATE -O1 -fsanitize=fuzzer-no-link,address,undefined
                           -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  endforeach()
endfunction()
cmake_language(DEFER CALL celvane_fuzz_instrument)

function(celvane_add_fuzz_test name binary seeds seconds)
  set(work ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
            LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp QT_QPA_PLATFORM=offscreen
            ${binary} -max_total_time=${seconds} -timeout=10 -rss_limit_mb=2048
            -malloc_limit_mb=128 -max_len=8192 -print_final_stats=1 ${work} ${seeds})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600
    FIXTURES_REQUIRED ${name}_corpus)
  # New inputs go to a corpus in the build folder; the seeds stay untouched.
  add_test(NAME ${name}_corpus COMMAND ${CMAKE_COMMAND} -E make_directory ${work})
  set_tests_properties(${name}_corpus PROPERTIES FIXTURES_SETUP ${name}_corpus LABELS fuzz)
endfunction()

# The driver's run: the process's own sanitizers as in the unit tests, with
# allocations over 128 MB and a resident size over 2 GB counted as failures.
function(celvane_add_driven_fuzz_test name program seeds seconds)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env
            ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=0:max_allocation_size_mb=128:hard_rss_limit_mb=2048
            LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE_DIR:${program}>/${name} -seconds=${seconds} -timeout=10 -max_len=8192
            -artifact_dir=${CMAKE_BINARY_DIR}/fuzz-artifacts/${name} ${seeds})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()

function(celvane_fuzz_target library source)
  cmake_parse_arguments(FUZZ "OWN_UNIT" "NAME;SECONDS;PROGRAM" "INSTRUMENT;INCLUDE;DEFINITIONS" ${ARGN})
  set(name ${library}_fuzz)
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus)
  if(FUZZ_NAME)
    set(name ${library}_${FUZZ_NAME}_fuzz)
    set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${FUZZ_NAME})
  endif()
  set(seconds ${CELVANE_FUZZ_SECONDS})
  if(FUZZ_SECONDS)
    set(seconds ${FUZZ_SECONDS})
  endif()
  math(EXPR seconds "(${seconds} * ${CELVANE_FUZZ_TEST_PERCENT} + 50) / 100")
  if(seconds LESS 1)
    set(seconds 1)
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${library})
    target_include_directories(${name} PRIVATE ${FUZZ_INCLUDE})
    target_compile_definitions(${name} PRIVATE ${FUZZ_DEFINITIONS})
    target_compile_options(${name} PRIVATE ${CELVANE_WARNINGS} ${CELVANE_FUZZ_FLAGS})
    target_link_options(${name} PRIVATE ${CELVANE_FUZZ_FLAGS})
    add_dependencies(celvane_fuzzers ${name})
    # Coverage feedback and sanitizers for the readers themselves; only in
    # builds made for fuzzing, since other binaries of the library would need
    # the fuzzer runtime. The libraries below them stay plain there: the
    # sanitizer runtime in the fuzzer still checks their heap use.
    if(CELVANE_FUZZ_INSTRUMENT)
      set_property(GLOBAL APPEND PROPERTY CELVANE_FUZZ_INSTRUMENTED ${library} ${FUZZ_INSTRUMENT})
    endif()
    if(CELVANE_BUILD_TESTS)
      celvane_add_fuzz_test(${name} $<TARGET_FILE:${name}> ${seeds} ${seconds})
    endif()
  elseif(CELVANE_BUILD_TESTS AND NOT CELVANE_FUZZ_SUBBUILD)
    set(program celvane_fuzz)
    if(FUZZ_PROGRAM)
      set(program celvane_fuzz_${FUZZ_PROGRAM})
    endif()
    set_property(GLOBAL APPEND PROPERTY CELVANE_DRIVEN_FUZZ_PROGRAMS ${program})
    set_property(GLOBAL APPEND PROPERTY CELVANE_DRIVEN_FUZZ_TARGETS_${program} ${name})
    get_filename_component(source ${source} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY CELVANE_DRIVEN_FUZZ_SOURCES_${program} ${source})
    set_property(GLOBAL APPEND PROPERTY CELVANE_DRIVEN_FUZZ_LIBRARIES_${program} ${library})
    set_property(GLOBAL APPEND PROPERTY CELVANE_DRIVEN_FUZZ_INCLUDES_${program} ${FUZZ_INCLUDE})
    set_property(GLOBAL APPEND PROPERTY CELVANE_DRIVEN_FUZZ_DEFINITIONS_${program}
                 ${FUZZ_DEFINITIONS})
    if(FUZZ_OWN_UNIT)
      set_property(GLOBAL APPEND PROPERTY CELVANE_DRIVEN_FUZZ_OWN_UNITS ${source})
    endif()
    celvane_add_driven_fuzz_test(${name} ${program} ${seeds} ${seconds})
  elseif(CELVANE_BUILD_TESTS)
    set_property(GLOBAL APPEND PROPERTY CELVANE_FUZZ_TARGETS ${name})
    celvane_add_fuzz_test(${name} ${CELVANE_FUZZ_SUBBUILD_DIR}/bin/${name} ${seeds} ${seconds})
  endif()
endfunction()

# The programs of the targets under our own driver, once every fuzz folder
# has named its targets. Each source's entry points are renamed after its
# target (celvane_unit_renames); a program's own ones hand over to the
# target that bin/<target>, the link it was started through, names.
function(celvane_fuzz_program)
  get_property(programs GLOBAL PROPERTY CELVANE_DRIVEN_FUZZ_PROGRAMS)
  if(NOT programs)
    return()
  endif()
  list(REMOVE_DUPLICATES programs)
  get_property(own_units GLOBAL PROPERTY CELVANE_DRIVEN_FUZZ_OWN_UNITS)
  if(own_units)
    set_source_files_properties(${own_units} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  foreach(program IN LISTS programs)
    celvane_fuzz_one_program(${program})
  endforeach()
endfunction()

function(celvane_fuzz_one_program program)
  get_property(targets GLOBAL PROPERTY CELVANE_DRIVEN_FUZZ_TARGETS_${program})
  get_property(sources GLOBAL PROPERTY CELVANE_DRIVEN_FUZZ_SOURCES_${program})
  get_property(libraries GLOBAL PROPERTY CELVANE_DRIVEN_FUZZ_LIBRARIES_${program})
  get_property(includes GLOBAL PROPERTY CELVANE_DRIVEN_FUZZ_INCLUDES_${program})
  get_property(definitions GLOBAL PROPERTY CELVANE_DRIVEN_FUZZ_DEFINITIONS_${program})
  list(REMOVE_DUPLICATES libraries)
  set(declarations)
  set(table)
  set(links)
  foreach(name src IN ZIP_LISTS targets sources)
    string(MAKE_C_IDENTIFIER ${name} id)
    celvane_unit_renames(${src} LLVMFuzzerTestOneInput=celvane_fuzz_${id}_run
                         LLVMFuzzerInitialize=celvane_fuzz_${id}_initialize)
    string(APPEND declarations
           "extern \"C\" int celvane_fuzz_${id}_run(const std::uint8_t*, std::size_t);\n"
           "extern \"C\" __attribute__((weak)) int celvane_fuzz_${id}_initialize(int*, char***);\n")
    string(APPEND table "    {\"${name}\", celvane_fuzz_${id}_run, celvane_fuzz_${id}_initialize},\n")
    list(APPEND links COMMAND ${CMAKE_COMMAND} -E create_symlink ${program}
         ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
  endforeach()
  set(dispatch ${CMAKE_BINARY_DIR}/${program}_targets.cpp)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/fuzz_targets.cpp.in ${dispatch} @ONLY)
  set_source_files_properties(${dispatch} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
                              SKIP_UNITY_BUILD_INCLUSION ON)
  add_executable(${program} ${sources} ${dispatch})
  target_link_libraries(${program} PRIVATE ${libraries} celvane_fuzz_driver)
  if(includes)
    target_include_directories(${program} PRIVATE ${includes})
  endif()
  if(definitions)
    target_compile_definitions(${program} PRIVATE ${definitions})
  endif()
  celvane_apply_flags(${program} TEST)
  # The tests' precompiled header, GoogleTest's included, wants its flags.
  target_compile_options(${program} PRIVATE $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_OPTIONS>)
  celvane_precompile(${program} TEST)
  add_custom_command(TARGET ${program} POST_BUILD ${links} VERBATIM)
  if(CELVANE_UNITY_BUILD)
    # Each target's source is a folder of its own: all share the pooled
    # units, a few of them, so that the build's last jobs stay short.
    set(CELVANE_UNITY_SOURCES 8)
    set_property(TARGET ${program} PROPERTY CELVANE_UNITY_ROOT ${CMAKE_SOURCE_DIR})
    celvane_write_unity(${program})
  endif()
endfunction()
if(CELVANE_BUILD_TESTS AND NOT CELVANE_FUZZ_SUBBUILD AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  cmake_language(DEFER CALL celvane_fuzz_program)
endif()

# One clang build of every fuzz target, as part of the normal (gcc) build.
function(celvane_fuzz_subbuild)
  get_property(targets GLOBAL PROPERTY CELVANE_FUZZ_TARGETS)
  if(NOT targets)
    return()
  endif()
  find_program(CELVANE_CLANGXX clang++)
  find_program(CELVANE_CLANG clang)
  if(NOT CELVANE_CLANGXX OR NOT CELVANE_CLANG)
    message(WARNING "clang not found: fuzz targets are not built")
    return()
  endif()
  include(ExternalProject)
  set(launcher)
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    # Cache arguments keep the launcher's list (env settings, then ccache) whole.
    set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER:STRING=${CMAKE_CXX_COMPILER_LAUNCHER}
                 -DCMAKE_C_COMPILER_LAUNCHER:STRING=${CMAKE_C_COMPILER_LAUNCHER})
  endif()
  # The sub-build's own build tool would start a job per core beside the
  # main build's: it runs once every test program is built, with as many
  # jobs as the main build (CMAKE_BUILD_PARALLEL_LEVEL, set by scripts/test.sh).
  get_property(after GLOBAL PROPERTY CELVANE_TEST_TARGETS)
  ExternalProject_Add(celvane_fuzz_clang
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CELVANE_FUZZ_SUBBUILD_DIR}
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=${CELVANE_CLANG}
               -DCMAKE_CXX_COMPILER=${CELVANE_CLANGXX} -DCELVANE_SANITIZE=OFF
               -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0
               -DCELVANE_BUILD_TESTS=OFF -DCELVANE_FUZZ_INSTRUMENT=ON
    CMAKE_CACHE_ARGS ${launcher}
    DEPENDS ${after}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${CELVANE_FUZZ_SUBBUILD_DIR} --target celvane_fuzzers
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
endfunction()

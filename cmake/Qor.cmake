# Shared build rules: warnings, sanitizers and one function per library.

set(QOR_WARNINGS -Wall -Wextra)

if(QOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(QOR_FUZZ)
  # Every library is instrumented for coverage; only the fuzz targets link the fuzzer's main.
  # Undefined behaviour stops the run as a crash does, so the fuzzer keeps the input.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Unity builds: each target's sources compile in batches of eight, so the heavy common headers
# (GoogleTest, the platform's forms and runtime) are read once a batch instead of once a file.
# A source that cannot share a batch sets SKIP_UNITY_BUILD_INCLUSION with a comment saying why.
set(CMAKE_UNITY_BUILD ${QOR_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

# qor_link_packages(<target> [pkg-config names...]): links the system libraries, found once.
function(qor_link_packages target)
  if(NOT ARGN)
    return()
  endif()
  find_package(PkgConfig REQUIRED)
  foreach(pkg IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER ${pkg} id)
    if(NOT TARGET PkgConfig::${id})
      pkg_check_modules(${id} REQUIRED IMPORTED_TARGET GLOBAL ${pkg})
    endif()
    target_link_libraries(${target} PUBLIC PkgConfig::${id})
  endforeach()
endfunction()

# qor_test_paths(<executable> <folder> <fixtures>): the header testing/QorFixtures.h under
# <folder> (of the build tree), on the executable's include path, naming the folders a test
# finds its data in and writes into:
#   QOR_SOURCE    the project's source folder (the checkout; read only)
#   QOR_FIXTURES  <fixtures>, the test's own data
#   QOR_SAMPLES   the sample day of the host (Host/samples)
#   QOR_SCHEMAS   the bus's schemas (schemas/, with its trailing slash)
#   QOR_PLUGINS   the plug-ins built in this tree
#   QOR_OUTPUT    <folder>/output, where a test writes what a person may look at afterwards
#                 (snapshots); made at configure time, never inside the checkout
# The paths live in a generated header rather than on the command line, so the compile
# commands are the same in every checkout and ccache serves other clones. Data is found
# through these paths only, never by walking up from the program's own folder, so a build
# tree anywhere (cmake -S . -B /elsewhere) finds it.
function(qor_test_paths exe folder fixtures)
  file(MAKE_DIRECTORY ${folder}/output)
  file(CONFIGURE OUTPUT ${folder}/testing/QorFixtures.h CONTENT "#pragma once
#define QOR_SOURCE \"${PROJECT_SOURCE_DIR}\"
#define QOR_FIXTURES \"${fixtures}\"
#define QOR_SAMPLES \"${PROJECT_SOURCE_DIR}/Host/samples\"
#define QOR_SCHEMAS \"${PROJECT_SOURCE_DIR}/schemas/\"
#define QOR_PLUGINS \"${CMAKE_BINARY_DIR}/plugins\"
#define QOR_OUTPUT \"${folder}/output\"
")
  target_include_directories(${exe} PRIVATE ${folder})
endfunction()

# qor_test_pch(): the test programs' one precompiled header, GoogleTest and the platform's most
# included headers, built once with the forms' tests (which see every system header those
# include) and reused by every other test program. Called once every test program is defined.
set(QOR_TEST_PCH_OWNER QorFormsTests)
set(QOR_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h> <functional> <memory> <string> <vector>
  [["Platform/Runtime/Error.h"]] [["Platform/Runtime/Variant.h"]] [["Platform/Runtime/EventLoop.h"]]
  [["Platform/Runtime/DateTime.h"]] [["Platform/Forms/Form.h"]] [["Platform/Forms/UserInput.h"]]
  [["Platform/Forms/Snapshot.h"]] [["Platform/Gfx/Surface.h"]])
function(qor_test_pch)
  get_property(programs GLOBAL PROPERTY QOR_TEST_PROGRAMS)
  if(NOT QOR_PCH OR NOT TARGET ${QOR_TEST_PCH_OWNER})
    return()
  endif()
  target_precompile_headers(${QOR_TEST_PCH_OWNER} PRIVATE ${QOR_TEST_PCH_HEADERS})
  # Clang records the headers' time stamps in the precompiled header and refuses it when a
  # header's differs (another clone, a fresh checkout): without them ccache can serve it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${QOR_TEST_PCH_OWNER} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  foreach(exe IN LISTS programs)
    if(NOT exe STREQUAL QOR_TEST_PCH_OWNER)
      target_precompile_headers(${exe} REUSE_FROM ${QOR_TEST_PCH_OWNER})
    endif()
  endforeach()
endfunction()

# qor_tests(<library> <executable> <folder> [extra libraries...]): the GoogleTest executable
# of <folder>/tests/*.cpp, linked with <library>, each case registered with ctest.
function(qor_tests target exe dir)
  if(NOT QOR_TESTS)
    return()
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(${exe} ${tests})
  # The test code itself is compiled without optimisation (it compiles in a third of the time;
  # the libraries it tests keep their tree's flags) and with the thread flags of the one
  # precompiled header every test program shares (qor_test_pch).
  target_compile_options(${exe} PRIVATE ${QOR_WARNINGS} -O0 -pthread)
  set_property(GLOBAL APPEND PROPERTY QOR_TEST_PROGRAMS ${exe})
  file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${dir})
  qor_test_paths(${exe} ${CMAKE_CURRENT_BINARY_DIR}/${rel} ${dir}/tests/fixtures)
  target_link_libraries(${exe} PRIVATE ${target} ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  # fontconfig keeps caches for the life of the process; the leak checker is told so.
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
endfunction()

# qor_library(<target>
#   [DEPS <targets...>]        libraries this one links against (public)
#   [PKGS <pkg-config names>]  system libraries found with pkg-config (public)
#   [TEST_DEPS <targets...>]   extra libraries for the test executable only
#   [ROOMS <folders...>])      folders of the library's own, sources too
#
# Sources are the *.cpp files of the calling folder (and of each room folder); tests are
# tests/*.cpp, built into one executable <target>Tests and registered with ctest case by case.
function(qor_library target)
  cmake_parse_arguments(Q "" "" "DEPS;PKGS;TEST_DEPS;ROOMS" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Internal/*.cpp)
  foreach(room IN LISTS Q_ROOMS)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${room}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  add_library(${target} STATIC ${sources})
  # Includes are written from the project root ("Platform/Gfx/Font.h"); a library's
  # Internal/ headers are its own (tests/IncludeRules checks that no other folder uses them).
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${QOR_WARNINGS})
  target_link_libraries(${target} PUBLIC ${Q_DEPS})
  qor_link_packages(${target} ${Q_PKGS})

  qor_tests(${target} ${target}Tests ${CMAKE_CURRENT_SOURCE_DIR} ${Q_TEST_DEPS})
endfunction()

# qor_control(<target> [DEPS ...] [PKGS ...] [TEST_DEPS ...]): a control, one library built from
# the *.cpp files of every subsystem folder beside the calling CMakeLists.txt (and their Internal/
# folders), so the subsystems of one control may use each other. Each folder's tests/ build into
# one executable <target><Folder>Tests.
function(qor_control target)
  cmake_parse_arguments(Q "" "" "DEPS;PKGS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/*/Internal/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${QOR_WARNINGS})
  target_link_libraries(${target} PUBLIC ${Q_DEPS})
  qor_link_packages(${target} ${Q_PKGS})
  # The plug-in the host loads by name: the sources beside CMakeLists.txt (the registration
  # entry points) with the control's library, and none of the libraries it uses.
  file(GLOB entries CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(entries)
    qor_plugin(${target} SOURCES ${entries} ARCHIVES ${target})
  endif()
  set_property(GLOBAL APPEND PROPERTY QOR_PLUGIN_DEPS ${Q_DEPS} QorCom)
  file(GLOB testfiles CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/tests/*.cpp)
  set(folders)
  foreach(file IN LISTS testfiles)
    get_filename_component(dir ${file} DIRECTORY)
    get_filename_component(dir ${dir} DIRECTORY)
    list(APPEND folders ${dir})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(dir IN LISTS folders)
    get_filename_component(name ${dir} NAME)
    qor_tests(${target} ${target}${name}Tests ${dir} ${Q_TEST_DEPS})
  endforeach()
endfunction()

# qor_link_closure(<out> <targets...>): the targets and every static library of ours they
# link, directly or through others.
function(qor_link_closure out)
  set(seen)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL STATIC_LIBRARY)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(deps ${t} LINK_LIBRARIES)
    if(deps)
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# qor_plugin(<name> SOURCES <files...> ARCHIVES <static libraries...>): the plug-in <name>.so
# in build/<kind>/plugins (target <name>Plugin): the sources and every object of the
# archives, and nothing of the libraries those use. Its other symbols come from the host
# that loads it (qor_plugin_host), so host and plug-in share one copy of the platform.
function(qor_plugin name)
  cmake_parse_arguments(Q "" "" "SOURCES;ARCHIVES" ${ARGN})
  add_library(${name}Plugin MODULE ${Q_SOURCES})
  set_target_properties(${name}Plugin PROPERTIES OUTPUT_NAME ${name} PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/plugins)
  target_include_directories(${name}Plugin PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name}Plugin PRIVATE ${QOR_WARNINGS})
  set(files)
  foreach(lib IN LISTS Q_ARCHIVES)
    list(APPEND files $<TARGET_FILE:${lib}>)
    add_dependencies(${name}Plugin ${lib})
  endforeach()
  if(files)
    target_link_libraries(${name}Plugin PRIVATE -Wl,--whole-archive ${files} -Wl,--no-whole-archive)
  endif()
endfunction()

# qor_plugin_host(<executable> [libraries...]): the executable carries every object of the
# libraries the plug-ins use (those of every qor_control, and the ones given) and exports
# its symbols, so a plug-in it loads binds to its one copy of them: one event loop, one
# forms application, one class registry, one set of regional settings.
function(qor_plugin_host exe)
  get_property(deps GLOBAL PROPERTY QOR_PLUGIN_DEPS)
  qor_link_closure(libs QorCom ${deps} ${ARGN})
  set(files)
  foreach(lib IN LISTS libs)
    list(APPEND files $<TARGET_FILE:${lib}>)
  endforeach()
  list(JOIN files " " files)
  # Link options come before every object and library on the command line, so the whole
  # archives are taken before any library would pull single objects of them.
  target_link_options(${exe} PRIVATE "SHELL:-Wl,--whole-archive ${files} -Wl,--no-whole-archive")
  target_link_libraries(${exe} PRIVATE ${libs})
  set_target_properties(${exe} PROPERTIES ENABLE_EXPORTS ON)
endfunction()

# qor_benchmark(<name> <source> DEPS <targets...>): one Google Benchmark executable.
function(qor_benchmark name source)
  cmake_parse_arguments(Q "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE ${QOR_WARNINGS})
  target_link_libraries(${name} PRIVATE ${Q_DEPS} benchmark::benchmark)
  qor_test_paths(${name} ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# qor_fuzzer(<name> <source> DEPS <targets...>): one fuzz target. In the fuzz build it links
# libFuzzer's main; in a test build it links the replay main (target QorFuzzReplay) instead and
# a ctest case <name>.seeds runs it on the empty input and every file of fuzz/seeds/<name
# without "fuzz_">/, so every test run replays the seeds (under the sanitizers in asan). The target
# finds the project's files through testing/QorFixtures.h (QOR_FIXTURES is fuzz/seeds).
function(qor_fuzzer name source)
  cmake_parse_arguments(Q "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE ${QOR_WARNINGS})
  target_link_libraries(${name} PRIVATE ${Q_DEPS})
  qor_test_paths(${name} ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/seeds)
  if(QOR_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    # scripts/fuzz.sh builds these alone (target "fuzzers"), not the rest of the tree.
    if(NOT TARGET fuzzers)
      add_custom_target(fuzzers)
    endif()
    add_dependencies(fuzzers ${name})
  else()
    target_link_libraries(${name} PRIVATE QorFuzzReplay)
    string(REGEX REPLACE "^fuzz_" "" seeds ${name})
    set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${seeds})
    if(NOT IS_DIRECTORY ${seeds})
      set(seeds)
    endif()
    add_test(NAME ${name}.seeds COMMAND ${name} ${seeds})
  endif()
endfunction()

# qor_stamp_version(<target>): the version block "<file>.version" beside the target's file,
# read by Platform/System/FileVersionInfo (English, Unicode code page).
set(QOR_VERSION "1.0.0" CACHE STRING "The version stamped beside the programs")
function(qor_stamp_version target)
  file(GENERATE OUTPUT $<TARGET_FILE:${target}>.version CONTENT "[VarFileInfo]\nTranslation=040904B0\n\
[StringFileInfo\\040904B0]\nFileVersion=${QOR_VERSION}\nProductVersion=${QOR_VERSION}\nProductName=${target}\n\
InternalName=${target}\nOriginalFilename=$<TARGET_FILE_NAME:${target}>\n")
endfunction()

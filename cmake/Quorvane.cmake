# Build helpers shared by every directory.
#
# quorvane_library(<target> [MODULE <file name>] [STATIC] [RECURSE] [DEPS ...] [PRIVATE_DEPS ...] [SOURCES ...])
#   A shared library of the *.cpp files of the current directory (plus SOURCES); with RECURSE also
#   of its sub-directories, leaving out tests/, bench/, testing/ and fuzz/ folders. STATIC makes it
#   a static one, of position-independent code with hidden symbols, linked into each library and
#   program that uses it: for a small library that most processes load, whose loading as a library
#   of its own costs more than its copies.
#   MODULE names a deliverable loaded by name: the file is "<file name>.so", without the "lib" prefix.
#   Its include roots are set by quorvane_include_roots (private for a MODULE).
# quorvane_tests(<target> [NAME <executable>] [DEPS ...])
#   One test executable (<target>_tests unless NAME gives another) of tests/*.cpp, linked with <target>,
#   GoogleTest and GoogleMock, registered by quorvane_test_program. It sees the own headers of <target>
#   and of the DEPS, public or not. Above platform/ it links the interfaces' shared test doubles.
# quorvane_benchmarks(<target> [NAME <executable>] [DEPS ...])
#   One benchmark program (<target>_bench unless NAME gives another) of bench/*.cpp (built when Google
#   Benchmark is present), with the include roots of a test program. A benchmark that reports an
#   error makes the program exit non-zero; CTest runs each program once in a smoke run (label
#   benchmark-smoke: every benchmark for about one iteration), so that a broken benchmark fails.
# quorvane_include_roots(<target> [PRIVATE])
#   For a target made by hand: puts the current directory on the target's include path, written from
#   the project root ("frame/host/console/ConsoleContainer.h"); public (for what links the target) unless PRIVATE.
#   No target sees the whole tree: each sees its own folder and those of what it links.
# quorvane_test_program(<executable> [LABEL <label>])
#   Registers a GoogleTest program as one CTest test (one process for all its tests), labelled by
#   the directory unless LABEL gives another, and compiles it as quorvane_test_optimisation does.
# quorvane_test_optimisation(<target>)
#   Test code is compiled at -O1 in optimised builds: it checks behaviour, and the mock-heavy test
#   files compile in about two thirds of the time they take at -O3. What it tests keeps the build's level.

set(QUORVANE_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include)

# Includes that still cross a layer the wrong way ("file -> header" a line); the files' targets keep
# seeing the folders those headers live in until their lines go.
set(QUORVANE_LAYER_EXCEPTIONS ${PROJECT_SOURCE_DIR}/cmake/layer-exceptions.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUORVANE_LAYER_EXCEPTIONS})
file(STRINGS ${QUORVANE_LAYER_EXCEPTIONS} QUORVANE_LAYER_EXCEPTION_LINES REGEX "^[^#]*->")

# A folder <name> under the include roots holding only <relative dir> of the sources, as a link.
function(_quorvane_root out name rel)
  set(root ${QUORVANE_INCLUDE_ROOTS}/${name})
  set(link ${root}/${rel})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(REMOVE ${link})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${rel} ${link} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The top-level folders the exceptions let files under the current directory include; public when
# one of those files is a header of a library, as whatever includes that header needs them too.
function(_quorvane_layer_grants target)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  get_target_property(type ${target} TYPE)
  set(scope PRIVATE)
  set(tops "")
  foreach(line IN LISTS QUORVANE_LAYER_EXCEPTION_LINES)
    if(line MATCHES "^[ \t]*(${rel}/[^ \t]+)[ \t]*->[ \t]*([^/ \t]+)/")
      list(APPEND tops ${CMAKE_MATCH_2})
      if(CMAKE_MATCH_1 MATCHES "\\.(h|hpp)$" AND type MATCHES "_LIBRARY$")
        set(scope PUBLIC)
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES tops)
  foreach(top IN LISTS tops)
    _quorvane_root(root layer-exception-${top} ${top})
    target_include_directories(${target} ${scope} ${root})
  endforeach()
endfunction()

function(quorvane_include_roots target)
  cmake_parse_arguments(ARG "PRIVATE" "" "" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  _quorvane_root(root ${target} ${rel})
  get_target_property(type ${target} TYPE)
  if(ARG_PRIVATE OR type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
  set_target_properties(${target} PROPERTIES QUORVANE_OWN_INCLUDE_ROOT ${root})
  _quorvane_layer_grants(${target})
endfunction()

# A test or benchmark program sees the own headers of what it tests, public or not; above platform/
# it links the interfaces' shared test doubles.
function(_quorvane_white_box exe)
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep})
      get_target_property(root ${dep} QUORVANE_OWN_INCLUDE_ROOT)
      if(root)
        target_include_directories(${exe} PRIVATE ${root})
      endif()
    endif()
  endforeach()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(TARGET interfaces_testing AND NOT rel MATCHES "^platform(/|$)")
    target_link_libraries(${exe} PRIVATE interfaces_testing)
  endif()
  _quorvane_layer_grants(${exe})
endfunction()

function(quorvane_library target)
  cmake_parse_arguments(ARG "RECURSE;STATIC" "MODULE" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/(tests|bench|testing|fuzz)/")
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT sources AND NOT ARG_SOURCES)
    message(STATUS "${target}: no sources yet")
    return()
  endif()
  if(ARG_STATIC)
    add_library(${target} STATIC ${sources} ${ARG_SOURCES})
    # Each copy stays its user's own: no symbol of it for the loader to bind.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
                                               VISIBILITY_INLINES_HIDDEN ON)
  else()
    add_library(${target} SHARED ${sources} ${ARG_SOURCES})
  endif()
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(ARG_MODULE)
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${ARG_MODULE})
    # A deliverable is reached through interfaces/ and ProgIDs: its own headers stay private.
    quorvane_include_roots(${target} PRIVATE)
  else()
    quorvane_include_roots(${target})
  endif()
endfunction()

function(quorvane_test_optimisation target)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1>)
endfunction()

# A test program starts with a registry hive of its own in a temporary folder, never the user's.
function(quorvane_own_hive exe)
  get_target_property(done ${exe} QUORVANE_OWN_HIVE)
  if(NOT done)
    target_sources(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/platform/registry/testing/ProgramHive.cpp)
    set_target_properties(${exe} PROPERTIES QUORVANE_OWN_HIVE ON)
  endif()
endfunction()

# SHARDS n > 1 runs a long program as n tests of its own (exe/1 ... exe/n) or more, so that they
# run in parallel and each keeps within the time-out: CTest deals the program's tests into them by
# their measured times, adding shards while the tests weigh more than QUORVANE_SHARD_BUDGET_MS a
# shard (cmake/TestShards.cmake, cmake/test-times/; scripts/measure-test-times.sh).
function(quorvane_test_program exe)
  cmake_parse_arguments(ARG "" "LABEL;SHARDS" "" ${ARGN})
  quorvane_own_hive(${exe})
  set(label ${ARG_LABEL})
  if(NOT label)
    file(RELATIVE_PATH label ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    # --gtest_brief: a failing program's output shows its failures and the summary only.
    add_test(NAME ${exe} COMMAND ${exe} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${exe} PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    set(shards ${CMAKE_CURRENT_BINARY_DIR}/${exe}_shards.cmake)
    set(times ${PROJECT_SOURCE_DIR}/cmake/test-times/${exe}.txt)
    file(GENERATE OUTPUT ${shards} CONTENT
         "include([=[${PROJECT_SOURCE_DIR}/cmake/TestShards.cmake]=])
quorvane_balanced_shards([=[${exe}]=] [=[$<TARGET_FILE:${exe}>]=] ${ARG_SHARDS} ${QUORVANE_SHARD_BUDGET_MS}
                         [=[${times}]=]
                         [=[${CMAKE_CURRENT_BINARY_DIR}/${exe}.tests.txt]=] [=[${label}]=]
                         [=[${CMAKE_CURRENT_BINARY_DIR}]=])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${shards})
  endif()
  quorvane_test_optimisation(${exe})
endfunction()

function(quorvane_tests target)
  cmake_parse_arguments(ARG "" "NAME;SHARDS" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources OR NOT TARGET ${target})
    return()
  endif()
  set(exe ${target}_tests)
  if(ARG_NAME)
    set(exe ${ARG_NAME})
  endif()
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${target} ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  _quorvane_white_box(${exe} ${target} ${ARG_DEPS})
  quorvane_test_program(${exe} SHARDS "${ARG_SHARDS}")
endfunction()

function(quorvane_benchmarks target)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  if(NOT TARGET benchmark::benchmark OR NOT TARGET ${target})
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(exe ${target}_bench)
  if(ARG_NAME)
    set(exe ${ARG_NAME})
  endif()
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${target} ${ARG_DEPS} benchmark::benchmark platform_benchmain)
  _quorvane_white_box(${exe} ${target} ${ARG_DEPS})
  # A minimum time of 0 stops each benchmark after its first iteration (one repetition).
  add_test(NAME ${exe}_smoke COMMAND ${exe} --benchmark_min_time=0 --benchmark_repetitions=1
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${exe}_smoke PROPERTIES LABELS benchmark-smoke ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

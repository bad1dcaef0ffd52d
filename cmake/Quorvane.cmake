# Build helpers shared by every directory.
#
# quorvane_library(<target> [MODULE <file name>] [DEPS ...] [PRIVATE_DEPS ...] [SOURCES ...])
#   A shared library of the *.cpp files of the current directory (plus SOURCES).
#   MODULE names a deliverable loaded by name: the file is "<file name>.so", without the "lib" prefix.
# quorvane_tests(<target> [DEPS ...])
#   One test executable <target>_tests of tests/*.cpp, linked with <target>, GoogleTest and GoogleMock,
#   its tests labelled by the directory.
# quorvane_benchmarks(<target> [DEPS ...])
#   One benchmark program <target>_bench of bench/*.cpp (built when Google Benchmark is present).

function(quorvane_library target)
  cmake_parse_arguments(ARG "" "MODULE" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources AND NOT ARG_SOURCES)
    message(STATUS "${target}: no sources yet")
    return()
  endif()
  add_library(${target} SHARED ${sources} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(ARG_MODULE)
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${ARG_MODULE})
  endif()
endfunction()

function(quorvane_tests target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources OR NOT TARGET ${target})
    return()
  endif()
  add_executable(${target}_tests ${sources})
  target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  file(RELATIVE_PATH label ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  gtest_discover_tests(${target}_tests
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

function(quorvane_benchmarks target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT TARGET benchmark::benchmark OR NOT TARGET ${target})
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target}_bench ${sources})
  target_link_libraries(${target}_bench PRIVATE ${target} ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Build helpers shared by every directory.
#
# quorvane_library(<target> [MODULE <file name>] [RECURSE] [DEPS ...] [PRIVATE_DEPS ...] [SOURCES ...])
#   A shared library of the *.cpp files of the current directory (plus SOURCES); with RECURSE also
#   of its sub-directories, leaving out tests/, bench/ and testing/ folders.
#   MODULE names a deliverable loaded by name: the file is "<file name>.so", without the "lib" prefix.
# quorvane_tests(<target> [NAME <executable>] [DEPS ...])
#   One test executable (<target>_tests unless NAME gives another) of tests/*.cpp, linked with <target>, GoogleTest and GoogleMock,
#   its tests labelled by the directory.
# quorvane_benchmarks(<target> [NAME <executable>] [DEPS ...])
#   One benchmark program (<target>_bench unless NAME gives another) of bench/*.cpp (built when Google Benchmark is present).

function(quorvane_library target)
  cmake_parse_arguments(ARG "RECURSE" "MODULE" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/(tests|bench|testing)/")
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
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
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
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
  file(RELATIVE_PATH label ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  gtest_discover_tests(${exe}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${label} ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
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
  target_link_libraries(${exe} PRIVATE ${target} ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Shared build settings and helpers.

set(POS_WARNINGS -Wall -Wextra -Wshadow -Woverloaded-virtual)
if(POS_WERROR)
  list(APPEND POS_WARNINGS -Werror)
endif()

# Each function in a section of its own, so that the application's link can lay the functions
# of its start-up side by side.
add_compile_options(-ffunction-sections)

if(POS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(POS_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The test programs of the libraries without widgets: the ThreadSanitizer build defines only
# these, and the target tsan_tests builds them all.
set(POS_TSAN_TESTS
  foundation_tests crypto_tests cfnetwork_tests system_tests http_tests bluetooth_tests
  reader_bt_tests reader_face_tests reader_records_tests reader_sim_tests core_json_tests
  core_session_tests core_store_tests core_request_tests)
if(POS_TSAN)
  add_custom_target(tsan_tests)
endif()

if(POS_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# pos_library(NAME SOURCES... [DEPS ...]) : one static library per folder.
function(pos_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()  # a folder whose first sources are still to come
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${POS_WARNINGS})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# pos_test(NAME SOURCES... DEPS ...) : a GoogleTest program, each test case its own CTest test,
# run offscreen; POS_TEST_SOURCE_DIR names the repository root.
find_package(GTest QUIET)
include(GoogleTest)
function(pos_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  if(POS_TSAN)
    if(NOT name IN_LIST POS_TSAN_TESTS)
      return()
    endif()
    add_dependencies(tsan_tests ${name})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${POS_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # Tests find fixtures and the bundle through the source folder.
  target_compile_definitions(${name} PRIVATE POS_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# pos_fuzzer(NAME SOURCES... DEPS ... [CORPUS dir]) : a libFuzzer target, put in <build>/fuzzers
# with its seed corpus folder named in <name>.corpus; scripts/test runs each one briefly.
function(pos_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  if(ARG_CORPUS)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzzers/${name}.corpus "${ARG_CORPUS}")
  endif()
endfunction()

# pos_bench(NAME SOURCES... DEPS ...) : a Google Benchmark program.
function(pos_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

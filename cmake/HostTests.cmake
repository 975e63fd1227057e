# Native build: unit tests of the platform-free logic, with sanitizers.
find_package(GTest REQUIRED)
include(GoogleTest)

option(TINTBOX_SANITIZE "Build the native tests with ASan and UBSan" ON)
# float-cast-overflow too: a NaN or a huge double turned into an integer is
# undefined, and UBSan leaves it out of "undefined".
if(TINTBOX_SANITIZE)
  set(sanitize_flags -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_compile_options(tintbox_core PRIVATE ${sanitize_flags})
endif()

file(GLOB unit_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*_test.cpp)
add_executable(unit_tests ${unit_test_sources})
target_link_libraries(unit_tests PRIVATE tintbox_core tintbox_warnings GTest::gtest GTest::gtest_main)
target_compile_definitions(unit_tests PRIVATE TINTBOX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
if(TINTBOX_SANITIZE)
  target_compile_options(unit_tests PRIVATE ${sanitize_flags})
  target_link_options(unit_tests PRIVATE ${sanitize_flags})
endif()
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60)

if(EXISTS ${CMAKE_SOURCE_DIR}/tests/fuzz/CMakeLists.txt)
  add_subdirectory(tests/fuzz)
endif()

# The layout of every C and C++ file, as .clang-format writes it down.
add_test(NAME code_format COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_format.sh)

# The 32-bit Windows program, its resources, and the tests and benchmark that
# run it under Wine.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
enable_language(RC)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")

# The version, for the program and its resource script.
configure_file(${CMAKE_SOURCE_DIR}/common/version.h.in ${CMAKE_BINARY_DIR}/generated/common/version.h)

option(TINTBOX_PROGRAM_ONLY "Build tintbox.exe alone, without GoogleTest, the tests and the benchmark" OFF)

# The same sources give the same bytes: no link time stamp in the PE header.
if(MINGW)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# Cursor and icon files, made from the character grids in res/images.
set(image_dir ${CMAKE_BINARY_DIR}/res)
set(image_names tintbox.ico dir_lu.cur dir_zd.cur dir_ru.cur dir_zu.cur dir_rd.cur dir_ld.cur dir_zz.cur dir_set.cur)
list(TRANSFORM image_names PREPEND ${image_dir}/ OUTPUT_VARIABLE image_files)
file(GLOB image_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/images/*.txt)
add_custom_command(
  OUTPUT ${image_files}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/res/make_images.py ${image_dir}
  DEPENDS ${CMAKE_SOURCE_DIR}/res/make_images.py ${image_sources}
  COMMENT "Making cursors and icon"
  VERBATIM)
add_custom_target(tintbox_images DEPENDS ${image_files})

add_library(tintbox_resources OBJECT res/tintbox.rc)
target_include_directories(tintbox_resources PRIVATE ${image_dir} ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
set_source_files_properties(res/tintbox.rc PROPERTIES OBJECT_DEPENDS "${image_files};${CMAKE_SOURCE_DIR}/res/tintbox.manifest")
add_dependencies(tintbox_resources tintbox_images)

# Everything of the program but its entry point, so that tests can start it in-process.
add_library(tintbox_app STATIC
  common/viewer_state.cpp
  common/installed_faces.cpp
  app/application.cpp
  app/copy_colours.cpp
  app/paste_colours.cpp
  app/shortcuts.cpp
  app/system_libraries.cpp
  settings/settings_file.cpp
  settings/settings_paths.cpp
  settings/file_facts.cpp
  settings/leftovers.cpp
  settings/timed_read.cpp
  settings/save_writers.cpp
  render/frame.cpp
  render/plot.cpp
  canvas/canvas_window.cpp
  canvas/pointer_cursors.cpp
  canvas/turning.cpp
  canvas/picking.cpp
  canvas/canvas_keyboard.cpp
  canvas/canvas_accessible.cpp
  common/accessible_proxy.cpp
  common/system_library.cpp
  app/keyboard_focus.cpp
  panel/control_panel.cpp
  panel/panel_creation.cpp
  panel/panel_scale.cpp
  panel/panel_accessible.cpp
  panel/radio_keys.cpp
)
target_link_libraries(tintbox_app PUBLIC tintbox_core PRIVATE tintbox_warnings)
target_include_directories(tintbox_app PUBLIC ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(tintbox_app PUBLIC gdi32 user32 kernel32)
target_compile_definitions(tintbox_app PUBLIC WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)

add_executable(tintbox WIN32 app/winmain.cpp $<TARGET_OBJECTS:tintbox_resources>)
target_link_libraries(tintbox PRIVATE tintbox_app tintbox_warnings)
set_target_properties(tintbox PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# wWinMain: the start-up code takes the wide command line and start-up information.
target_link_options(tintbox PRIVATE -municode $<$<CONFIG:Release>:-s>)

# The download: the program, its read-me and its licence in one zip, and the
# zip's checksum beside it.
set(TINTBOX_DIST_DIR ${CMAKE_SOURCE_DIR}/build/dist CACHE PATH "Folder of the download and its checksum")
set(dist_zip ${TINTBOX_DIST_DIR}/tintbox-${PROJECT_VERSION}-win32.zip)
add_custom_command(
  OUTPUT ${dist_zip} ${TINTBOX_DIST_DIR}/SHA256SUMS
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/make_dist.py ${PROJECT_VERSION} $<TARGET_FILE:tintbox>
    ${CMAKE_SOURCE_DIR}/docs/README.txt ${CMAKE_SOURCE_DIR}/LICENSE ${TINTBOX_DIST_DIR}
  DEPENDS tintbox ${CMAKE_SOURCE_DIR}/scripts/make_dist.py ${CMAKE_SOURCE_DIR}/docs/README.txt ${CMAKE_SOURCE_DIR}/LICENSE
  COMMENT "Making ${dist_zip}"
  VERBATIM)
add_custom_target(dist ALL DEPENDS ${dist_zip})

if(TINTBOX_PROGRAM_ONLY)
  return()
endif()

# Two clean builds of the program, from sources in two places, give the same bytes.
add_test(NAME reproducible_build
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_reproducible.sh ${CMAKE_BINARY_DIR}/reproducible)
set_tests_properties(reproducible_build PROPERTIES TIMEOUT 600)

# GoogleTest, built for Windows from the machine's sources.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(wine_env ${CMAKE_SOURCE_DIR}/scripts/wine_env.sh)
set(wine_state ${CMAKE_BINARY_DIR}/wine-test)

add_test(NAME wine_environment_start COMMAND ${wine_env} start ${wine_state})
set_tests_properties(wine_environment_start PROPERTIES FIXTURES_SETUP wine)
add_test(NAME wine_environment_stop COMMAND ${wine_env} stop ${wine_state})
set_tests_properties(wine_environment_stop PROPERTIES FIXTURES_CLEANUP wine)

# Support code shared by the in-process tests: starting and stopping the
# program, pumping messages, reading pixels.
file(GLOB wine_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/wine/support/*.cpp)
add_library(wine_test_support STATIC ${wine_support_sources})
target_include_directories(wine_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests/wine)
target_link_libraries(wine_test_support PUBLIC tintbox_app gtest oleacc oleaut32 ole32 uuid)

# One executable, one process and one CTest entry per test file: the program's
# state is process-wide, so each file starts from a fresh process.
file(GLOB wine_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/wine/*_test.cpp)
foreach(source ${wine_test_sources})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source} $<TARGET_OBJECTS:tintbox_resources>)
  target_link_libraries(${name} PRIVATE wine_test_support gtest_main tintbox_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/wine-tests/${name})
  if(name STREQUAL "resources_test")
    # Reads the version information back through version.dll.
    target_link_libraries(${name} PRIVATE version)
  endif()
  if(name STREQUAL "save_kill_test")
    # The file functions of kernel32, called through their import pointers,
    # pass through the test's wrappers, which can end the process at any call.
    foreach(import CreateFileW@28 WriteFile@20 ReadFile@20 CloseHandle@4 MoveFileExW@12 DeleteFileW@4
        FlushFileBuffers@4 SetEndOfFile@4 SetFilePointerEx@20 ReOpenFile@16 SetFileInformationByHandle@16
        GetFileInformationByHandleEx@16)
      target_link_options(${name} PRIVATE -Wl,--wrap=_imp__${import})
    endforeach()
  endif()
  add_test(NAME wine_${name} COMMAND ${wine_env} run ${wine_state} $<TARGET_FILE:${name}>)
  set_tests_properties(wine_${name} PROPERTIES FIXTURES_REQUIRED wine RUN_SERIAL ON TIMEOUT 600)
endforeach()

# The program on a Western Windows: code_page_test once more, in a prefix of
# its own with the American locale (code page 1252) and the same fonts. It
# compares the client area with the picture that its run in the Japanese
# prefix left beside it.
set(wine_state_1252 ${CMAKE_BINARY_DIR}/wine-test-1252)
add_test(NAME wine_environment_start_1252 COMMAND ${wine_env} start ${wine_state_1252})
add_test(NAME wine_environment_stop_1252 COMMAND ${wine_env} stop ${wine_state_1252})
set_tests_properties(wine_environment_start_1252 PROPERTIES FIXTURES_SETUP wine_1252
  ENVIRONMENT TINTBOX_WINE_LOCALE=en_US.UTF-8)
set_tests_properties(wine_environment_stop_1252 PROPERTIES FIXTURES_CLEANUP wine_1252
  ENVIRONMENT TINTBOX_WINE_LOCALE=en_US.UTF-8)
set_tests_properties(wine_code_page_test PROPERTIES FIXTURES_SETUP client_area_932
  ENVIRONMENT TINTBOX_EXPECTED_CODE_PAGE=932)
add_test(NAME wine_code_page_test_1252 COMMAND ${wine_env} run ${wine_state_1252} $<TARGET_FILE:code_page_test>)
set_tests_properties(wine_code_page_test_1252 PROPERTIES
  FIXTURES_REQUIRED "wine_1252;client_area_932" RUN_SERIAL ON TIMEOUT 600
  ENVIRONMENT "TINTBOX_WINE_LOCALE=en_US.UTF-8;TINTBOX_EXPECTED_CODE_PAGE=1252")

# The program in a new user's prefix: code_page_test a third time, in a prefix
# made by wineboot alone with the American locale, without the replacements
# of the Japanese faces. The faces it falls back to must draw the client area
# exactly as the replaced faces do.
set(wine_state_bare ${CMAKE_BINARY_DIR}/wine-test-bare)
set(bare_prefix_environment TINTBOX_WINE_LOCALE=en_US.UTF-8 TINTBOX_WINE_BARE=1)
add_test(NAME wine_environment_start_bare COMMAND ${wine_env} start ${wine_state_bare})
add_test(NAME wine_environment_stop_bare COMMAND ${wine_env} stop ${wine_state_bare})
set_tests_properties(wine_environment_start_bare PROPERTIES FIXTURES_SETUP wine_bare
  ENVIRONMENT "${bare_prefix_environment}")
set_tests_properties(wine_environment_stop_bare PROPERTIES FIXTURES_CLEANUP wine_bare
  ENVIRONMENT "${bare_prefix_environment}")
add_test(NAME wine_code_page_test_bare COMMAND ${wine_env} run ${wine_state_bare} $<TARGET_FILE:code_page_test>)
set_tests_properties(wine_code_page_test_bare PROPERTIES
  FIXTURES_REQUIRED "wine_bare;client_area_932" RUN_SERIAL ON TIMEOUT 600
  ENVIRONMENT "${bare_prefix_environment};TINTBOX_EXPECTED_CODE_PAGE=1252;TINTBOX_PREFIX_NAME=bare")

# The program at other display scales: display_scale_test once more in a
# prefix of 144 dpi (150 %) and one of 192 dpi (200 %), each with its own
# display; in the usual prefix it runs at 96 dpi.
set_tests_properties(wine_display_scale_test PROPERTIES ENVIRONMENT TINTBOX_EXPECTED_DPI=96)
foreach(dpi 144 192)
  set(wine_state_dpi ${CMAKE_BINARY_DIR}/wine-test-${dpi}dpi)
  add_test(NAME wine_environment_start_${dpi}dpi COMMAND ${wine_env} start ${wine_state_dpi})
  add_test(NAME wine_environment_stop_${dpi}dpi COMMAND ${wine_env} stop ${wine_state_dpi})
  set_tests_properties(wine_environment_start_${dpi}dpi PROPERTIES FIXTURES_SETUP wine_${dpi}dpi
    ENVIRONMENT TINTBOX_WINE_DPI=${dpi})
  set_tests_properties(wine_environment_stop_${dpi}dpi PROPERTIES FIXTURES_CLEANUP wine_${dpi}dpi
    ENVIRONMENT TINTBOX_WINE_DPI=${dpi})
  add_test(NAME wine_display_scale_test_${dpi}dpi
    COMMAND ${wine_env} run ${wine_state_dpi} $<TARGET_FILE:display_scale_test>)
  set_tests_properties(wine_display_scale_test_${dpi}dpi PROPERTIES
    FIXTURES_REQUIRED wine_${dpi}dpi RUN_SERIAL ON TIMEOUT 600
    ENVIRONMENT "TINTBOX_WINE_DPI=${dpi};TINTBOX_EXPECTED_DPI=${dpi}")
  # The keyboard once more at 144 dpi, in the same prefix.
  if(dpi EQUAL 144)
    add_test(NAME wine_keyboard_test_${dpi}dpi COMMAND ${wine_env} run ${wine_state_dpi} $<TARGET_FILE:keyboard_test>)
    set_tests_properties(wine_keyboard_test_${dpi}dpi PROPERTIES
      FIXTURES_REQUIRED wine_${dpi}dpi RUN_SERIAL ON TIMEOUT 600 ENVIRONMENT "TINTBOX_WINE_DPI=${dpi}")
  endif()
endforeach()

if(EXISTS ${CMAKE_SOURCE_DIR}/bench/CMakeLists.txt)
  add_subdirectory(bench)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/e2e/CMakeLists.txt)
  add_subdirectory(tests/e2e)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/exe/CMakeLists.txt)
  add_subdirectory(tests/exe)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/env/CMakeLists.txt)
  add_subdirectory(tests/env)
endif()

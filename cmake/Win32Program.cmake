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
  app/command_table.cpp
  app/context_menu.cpp
  app/copy_as.cpp
  app/copy_colours.cpp
  app/palette_file.cpp
  app/save_as_dialog.cpp
  app/paste_colours.cpp
  app/colour_changes.cpp
  app/refused_paste.cpp
  app/shortcuts.cpp
  app/system_libraries.cpp
  app/window_menu.cpp
  app/screen_picker.cpp
  app/find_in_cube.cpp
  app/window_placement.cpp
  settings/settings_file.cpp
  settings/replace_file.cpp
  settings/settings_paths.cpp
  settings/file_facts.cpp
  settings/leftovers.cpp
  settings/timed_read.cpp
  settings/save_writers.cpp
  render/frame.cpp
  render/plot.cpp
  render/frame_surface.cpp
  render/magnifier_view.cpp
  canvas/canvas_window.cpp
  canvas/pointer_cursors.cpp
  canvas/turning.cpp
  canvas/picking.cpp
  canvas/canvas_keyboard.cpp
  canvas/canvas_accessible.cpp
  canvas/canvas_automation.cpp
  common/accessible_proxy.cpp
  common/system_library.cpp
  common/contrast_theme.cpp
  common/slot_announcement.cpp
  app/keyboard_focus.cpp
  panel/colour_tips.cpp
  panel/control_panel.cpp
  panel/user_colours.cpp
  panel/panel_creation.cpp
  panel/panel_scale.cpp
  panel/panel_accessible.cpp
  panel/radio_keys.cpp
  panel/panel_keys.cpp
  panel/panel_fonts.cpp
  panel/panel_fit.cpp
  panel/panel_language.cpp
  panel/swatch_frames.cpp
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

# ctest --preset win32 runs as many tests at a time as the build may use cores:
# the preset allows any number of jobs and names this resource file, which
# holds one slot per core, and every test takes one slot (ctest -j N still
# runs at most N at a time). The cores are those the configuring process may
# run on (nproc), so that `taskset -c 0,1 make test` runs two tests at a time.
execute_process(COMMAND nproc OUTPUT_VARIABLE core_count OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT core_count MATCHES "^[1-9][0-9]*$")
  cmake_host_system_information(RESULT core_count QUERY NUMBER_OF_LOGICAL_CORES)
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/test-resources.json CONTENT
  "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"cores\": [{\"id\": \"0\", \"slots\": ${core_count}}]}]}\n")
# Gives every test of the calling folder its core; each CMakeLists.txt calls it
# after its last test.
function(give_each_test_a_core)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_tests_properties(${tests} PROPERTIES RESOURCE_GROUPS cores:1)
  endif()
endfunction()

# A Python test module of the calling folder, run with unittest as the CTest entry NAME:
#   add_python_test(NAME MODULE module [TIMEOUT seconds] [REQUIRED_FILES file...]
#                   [ENVIRONMENT var=value...])
# TINTBOX_TEST_GEOMETRY names test_geometry.py for it.
function(add_python_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "MODULE;TIMEOUT" "REQUIRED_FILES;ENVIRONMENT")
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env TINTBOX_TEST_GEOMETRY=${test_geometry_py} ${arg_ENVIRONMENT}
      ${Python3_EXECUTABLE} -m unittest -v ${arg_MODULE}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  if(arg_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
  endif()
  if(arg_REQUIRED_FILES)
    set_tests_properties(${name} PROPERTIES REQUIRED_FILES "${arg_REQUIRED_FILES}")
  endif()
endfunction()

# Two clean builds of the program, from sources in two places, give the same bytes.
add_test(NAME reproducible_build
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_reproducible.sh ${CMAKE_BINARY_DIR}/reproducible)
set_tests_properties(reproducible_build PROPERTIES TIMEOUT 600)

# GoogleTest, built for Windows from the machine's sources.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(wine_env ${CMAKE_SOURCE_DIR}/scripts/wine_env.sh)

# The Windows tests run in parallel (ctest -j). Each Wine prefix is a fixture of
# its own: a test that runs in it requires the fixture, whose start makes the
# prefix and its private Xvfb display and whose stop ends them. Tests of one
# prefix run side by side in it, sharing its wineserver and its display: each
# test executable has a folder of its own for its settings file and what it
# leaves beside itself; the pointer goes nowhere but to (0, 0), out of every
# window's client area; mouse messages are sent to the windows, not made by
# the pointer. What cannot be shared:
#   - The desktop: the foreground window, and with it the keyboard focus, the
#     keys sent and the clipboard. Every window that a program shows takes the
#     foreground, so a test that sends keys, sets or checks the focus, or uses
#     the clipboard (DESKTOP) runs in a prefix of the usual kind of its own,
#     wine-test-desktop, and holds its lock wine_desktop there, one at a time.
#   - A test executable's folder, where one executable runs in more than one
#     prefix: the runs take the lock <exe>_folder.
#   - The machine's time: a test that times its own run (a bound on how long
#     the program takes) runs alone (SERIAL, ctest's RUN_SERIAL).

# Adds a prefix: its state folder build/win32/<state>, its fixture
# wine<suffix>, and the environment that makes it (also given to every test
# that runs in it).
function(add_wine_prefix suffix state)
  set(environment ${ARGN})
  add_test(NAME wine_environment_start${suffix} COMMAND ${wine_env} start ${CMAKE_BINARY_DIR}/${state})
  add_test(NAME wine_environment_stop${suffix} COMMAND ${wine_env} stop ${CMAKE_BINARY_DIR}/${state})
  set_tests_properties(wine_environment_start${suffix} PROPERTIES FIXTURES_SETUP wine${suffix}
    ENVIRONMENT "${environment}" TIMEOUT 600)
  set_tests_properties(wine_environment_stop${suffix} PROPERTIES FIXTURES_CLEANUP wine${suffix}
    ENVIRONMENT "${environment}")
  set_property(GLOBAL PROPERTY wine_prefix${suffix}_state ${CMAKE_BINARY_DIR}/${state})
  set_property(GLOBAL PROPERTY wine_prefix${suffix}_environment "${environment}")
endfunction()

# Runs a test executable in a prefix as the CTest entry NAME:
#   add_wine_test(NAME EXE target|FILE path [PREFIX suffix] [DESKTOP] [SERIAL]
#                 [LOCKS lock...] [FIXTURES_SETUP f...] [FIXTURES_REQUIRED f...]
#                 [ENVIRONMENT var=value...] [ARGS arg...])
# DESKTOP runs it in the desktop's prefix with its lock; SERIAL runs it alone.
function(add_wine_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DESKTOP;SERIAL" "EXE;FILE;PREFIX"
    "LOCKS;FIXTURES_SETUP;FIXTURES_REQUIRED;ENVIRONMENT;ARGS")
  if(arg_EXE)
    set(arg_FILE $<TARGET_FILE:${arg_EXE}>)
  endif()
  set(locks ${arg_LOCKS})
  if(arg_DESKTOP)
    if(arg_PREFIX)
      message(FATAL_ERROR "${name}: the desktop's tests run in the usual kind of prefix")
    endif()
    set(arg_PREFIX _desktop)
    list(APPEND locks wine_desktop)
  endif()
  get_property(state GLOBAL PROPERTY wine_prefix${arg_PREFIX}_state)
  get_property(prefix_environment GLOBAL PROPERTY wine_prefix${arg_PREFIX}_environment)
  add_test(NAME ${name} COMMAND ${wine_env} run ${state} ${arg_FILE} ${arg_ARGS})
  set(environment ${prefix_environment} ${arg_ENVIRONMENT})
  set(fixtures wine${arg_PREFIX} ${arg_FIXTURES_REQUIRED})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${fixtures}" TIMEOUT 600)
  if(environment)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
  endif()
  if(locks)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${locks}")
  endif()
  if(arg_FIXTURES_SETUP)
    set_tests_properties(${name} PROPERTIES FIXTURES_SETUP "${arg_FIXTURES_SETUP}")
  endif()
  if(arg_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL ON)
  endif()
endfunction()

# The usual prefix: Japanese (code page 932), 96 dpi, and one more of its kind
# for the desktop's tests. The others below.
add_wine_prefix("" wine-test)
add_wine_prefix(_desktop wine-test-desktop)
add_wine_prefix(_1252 wine-test-1252 TINTBOX_WINE_LOCALE=en_US.UTF-8)
add_wine_prefix(_bare wine-test-bare TINTBOX_WINE_LOCALE=en_US.UTF-8 TINTBOX_WINE_BARE=1)
add_wine_prefix(_144dpi wine-test-144dpi TINTBOX_WINE_DPI=144)
add_wine_prefix(_192dpi wine-test-192dpi TINTBOX_WINE_DPI=192)

# test_geometry.py: the places of the canvas that the tests look at, for the
# end-to-end tests, written from tests/geometry/test_geometry.h by a program
# built and run on the build machine.
find_program(TINTBOX_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
set(test_geometry_py ${CMAKE_BINARY_DIR}/generated/test_geometry.py)
add_custom_command(
  OUTPUT ${test_geometry_py}
  COMMAND ${TINTBOX_HOST_CXX} -std=c++17 -I${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests/geometry/print_geometry.cpp
    -o ${CMAKE_BINARY_DIR}/print_geometry
  COMMAND ${CMAKE_BINARY_DIR}/print_geometry ${test_geometry_py}
  DEPENDS ${CMAKE_SOURCE_DIR}/tests/geometry/print_geometry.cpp ${CMAKE_SOURCE_DIR}/tests/geometry/test_geometry.h
    ${CMAKE_SOURCE_DIR}/common/viewer_model.h ${CMAKE_SOURCE_DIR}/common/display_scale.h
    ${CMAKE_SOURCE_DIR}/common/pixels.h
  COMMENT "Writing ${test_geometry_py}"
  VERBATIM)
add_custom_target(test_geometry ALL DEPENDS ${test_geometry_py})

# Support code shared by the in-process tests: starting and stopping the
# program, pumping messages, reading pixels.
file(GLOB wine_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/wine/support/*.cpp)
add_library(wine_test_support STATIC ${wine_support_sources})
target_include_directories(wine_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests/wine)
# oleacc: the tests read the program's accessible objects as a client does.
target_link_libraries(wine_test_support PUBLIC tintbox_app gtest oleacc oleaut32 ole32 uuid shell32)
# The version the tests expect, straight from project(), not through the
# program's own version header.
target_compile_definitions(wine_test_support PUBLIC
  TINTBOX_TEST_VERSION="${PROJECT_VERSION}"
  TINTBOX_TEST_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  TINTBOX_TEST_VERSION_MINOR=${PROJECT_VERSION_MINOR})

# The in-process tests that need the desktop to themselves: they send keys,
# set or check the keyboard focus, use the clipboard, or watch what other
# windows of the desktop do. code_page_test compares its pictures with the
# foreground's focus cue in them, which another test's window would take.
set(wine_desktop_tests copy_colours_test paste_colours_test colour_changes_test panel_test copy_as_test colour_tips_test palette_file_test
  screen_fit_test dpi_message_test keyboard_test code_page_test context_menu_test canvas_automation_test
  swatch_frames_test screen_picker_test
  find_in_cube_test)
# wine_shards_<name>: the number of shards that the tests of <name> are split
# into, run side by side, each from a copy of the executable in a folder of its
# own (gtest's GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX).
set(wine_shards_save_kill_test 6)
# wine_timed_<name>: a gtest filter of the tests of <name> that time the
# program; they run alone, as wine_<name>_timed, and the rest without them.
set(wine_timed_save_kill_test SaveKillTest.AReadThatNeverReturnsGivesTheWindowWithinTwoSeconds)

# A test that moves the window to a monitor of another scale: GetProcAddress
# wrapped, so that GetDpiForWindow reports the DPI the test sets.
function(tintbox_emulate_window_dpi target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/wine/emulated/window_dpi.cpp)
  target_link_options(${target} PRIVATE -Wl,--wrap=_imp__GetProcAddress@8)
endfunction()

# One executable, one process and one CTest entry per test file: the program's
# state is process-wide, so each file starts from a fresh process. Each
# executable lives in a folder of its own, wine-tests/<name>.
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
  if(name MATCHES "^(display_scale|dpi_message|colour_tips|keyboard|colour_changes|canvas_automation)_test$")
    tintbox_emulate_window_dpi(${name})
  endif()
  if(name STREQUAL "swatch_frames_test")
    # The system's answer on its contrast theme, as the test sets it.
    target_link_options(${name} PRIVATE -Wl,--wrap=_imp__SystemParametersInfoW@16)
  endif()
  if(name STREQUAL "canvas_automation_test")
    # The functions of uiautomationcore the program finds pass through the
    # test's recorders.
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/wine/emulated/automation_core.cpp)
  endif()
  set(desktop)
  if(name IN_LIST wine_desktop_tests)
    set(desktop DESKTOP)
  endif()
  set(untimed)
  if(DEFINED wine_timed_${name})
    set(untimed GTEST_FILTER=-${wine_timed_${name}})
    add_wine_test(wine_${name}_timed EXE ${name} SERIAL ${desktop} ENVIRONMENT GTEST_FILTER=${wine_timed_${name}})
  endif()
  if(DEFINED wine_shards_${name})
    set(shards ${wine_shards_${name}})
    math(EXPR last "${shards} - 1")
    foreach(shard RANGE ${last})
      set(folder ${CMAKE_BINARY_DIR}/wine-tests/${name}_shard${shard})
      add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${name}> ${folder}/
        VERBATIM)
      add_wine_test(wine_${name}_${shard} FILE ${folder}/${name}.exe ${desktop}
        ENVIRONMENT GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${shard} ${untimed})
    endforeach()
  else()
    add_wine_test(wine_${name} EXE ${name} ${desktop} ENVIRONMENT ${untimed})
  endif()
endforeach()

# The program on a Western Windows: code_page_test once more, in a prefix of
# its own with the American locale (code page 1252) and the same fonts. It
# compares the client area with the picture that its run in the Japanese
# prefix left beside it; the three runs share that folder.
set_tests_properties(wine_code_page_test PROPERTIES FIXTURES_SETUP client_area_932)
set_property(TEST wine_code_page_test APPEND PROPERTY ENVIRONMENT TINTBOX_EXPECTED_CODE_PAGE=932)
set_property(TEST wine_code_page_test APPEND PROPERTY RESOURCE_LOCK code_page_test_folder)
add_wine_test(wine_code_page_test_1252 EXE code_page_test PREFIX _1252
  FIXTURES_REQUIRED client_area_932 LOCKS code_page_test_folder
  ENVIRONMENT TINTBOX_EXPECTED_CODE_PAGE=1252)

# The program in a new user's prefix: code_page_test a third time, in a prefix
# made by wineboot alone with the American locale, without the replacements
# of the Japanese faces. The faces it falls back to must draw the client area
# exactly as the replaced faces do.
add_wine_test(wine_code_page_test_bare EXE code_page_test PREFIX _bare
  FIXTURES_REQUIRED client_area_932 LOCKS code_page_test_folder
  ENVIRONMENT TINTBOX_EXPECTED_CODE_PAGE=1252 TINTBOX_PREFIX_NAME=bare)

# The program at other display scales: display_scale_test once more in a
# prefix of 144 dpi (150 %) and one of 192 dpi (200 %), each with its own
# display; in the usual prefix it runs at 96 dpi.
set_property(TEST wine_display_scale_test APPEND PROPERTY ENVIRONMENT TINTBOX_EXPECTED_DPI=96)
set_property(TEST wine_display_scale_test APPEND PROPERTY RESOURCE_LOCK display_scale_test_folder)
foreach(dpi 144 192)
  add_wine_test(wine_display_scale_test_${dpi}dpi EXE display_scale_test PREFIX _${dpi}dpi
    LOCKS display_scale_test_folder ENVIRONMENT TINTBOX_EXPECTED_DPI=${dpi})
endforeach()

# The whole window on the screen: screen_fit_test in the usual prefix (among
# the desktop's tests: it copies with Ctrl+C) and the two of higher DPIs, where
# the window fits at the monitor's scale, then in a prefix of its own for each
# screen too small for it, with the scale it must take, and in prefixes whose
# fontconfig has DejaVu's fonts alone (made as the scripts make a prefix, and
# by wineboot alone). In a prefix of its own it has the desktop to itself; in
# those of 144 and 192 dpi it keeps away from display_scale_test's windows.
set_property(TEST wine_screen_fit_test APPEND PROPERTY RESOURCE_LOCK screen_fit_test_folder)
foreach(dpi 144 192)
  add_wine_test(wine_screen_fit_test_${dpi}dpi EXE screen_fit_test PREFIX _${dpi}dpi
    LOCKS screen_fit_test_folder display_scale_test_folder ENVIRONMENT TINTBOX_EXPECTED_DPI=${dpi})
endforeach()
set(dejavu_fonts /usr/share/fonts/truetype/dejavu)
# name | the prefix's environment, its settings apart by commas | the monitor's DPI | the scale expected
set(screen_fit_prefixes
  "144dpi_1366x768|TINTBOX_WINE_DPI=144,TINTBOX_WINE_SCREEN=1366x768|144|120"
  "192dpi_1920x1080|TINTBOX_WINE_DPI=192,TINTBOX_WINE_SCREEN=1920x1080|192|168"
  "288dpi_1920x1080|TINTBOX_WINE_DPI=288,TINTBOX_WINE_SCREEN=1920x1080|288|168"
  "96dpi_640x480|TINTBOX_WINE_SCREEN=640x480,TINTBOX_SCREEN_TOO_SMALL=1|96|96"
  "dejavu|TINTBOX_WINE_FONT_DIR=${dejavu_fonts}|96|96"
  "dejavu_bare|TINTBOX_WINE_FONT_DIR=${dejavu_fonts},TINTBOX_WINE_BARE=1,TINTBOX_WINE_LOCALE=en_US.UTF-8|96|96"
)
foreach(entry ${screen_fit_prefixes})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 environment)
  string(REPLACE "," ";" environment "${environment}")
  list(GET fields 2 monitor_dpi)
  list(GET fields 3 scale_dpi)
  add_wine_prefix(_fit_${name} wine-test-fit-${name} ${environment})
  add_wine_test(wine_screen_fit_test_${name} EXE screen_fit_test PREFIX _fit_${name} LOCKS screen_fit_test_folder
    ENVIRONMENT TINTBOX_EXPECTED_DPI=${monitor_dpi} TINTBOX_EXPECTED_SCALE_DPI=${scale_dpi})
endforeach()

# The language of the texts: Japanese in the usual prefix, English in the
# prefix whose fontconfig has DejaVu's fonts alone. Both runs share the
# executable's folder and its settings file.
set_property(TEST wine_language_test APPEND PROPERTY RESOURCE_LOCK language_test_folder)
add_wine_test(wine_language_test_dejavu EXE language_test PREFIX _fit_dejavu LOCKS language_test_folder
  ENVIRONMENT TINTBOX_EXPECTED_LANGUAGE=english)
# That prefix's desktop is the screen-fit test's too, which sends keys and
# copies: the two take turns at it.
set_property(TEST wine_language_test_dejavu wine_screen_fit_test_dejavu APPEND PROPERTY RESOURCE_LOCK
  fit_dejavu_desktop)

# The keyboard once more at 144 dpi, in a prefix of that DPI whose desktop is
# its own (it sends keys and checks the focus).
add_wine_prefix(_desktop_144dpi wine-test-desktop-144dpi TINTBOX_WINE_DPI=144)
# The UI Automation and swatch tests share that prefix and its desktop, one at a time.
foreach(name keyboard_test canvas_automation_test swatch_frames_test)
  set_property(TEST wine_${name} APPEND PROPERTY RESOURCE_LOCK ${name}_folder)
  add_wine_test(wine_${name}_144dpi EXE ${name} PREFIX _desktop_144dpi LOCKS ${name}_folder wine_desktop_144dpi)
endforeach()

give_each_test_a_core()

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

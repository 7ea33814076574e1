# zorvik_sources(<var>): every .cpp of the calling folder and of its subfolders, except subfolders holding a
# CMakeLists.txt of their own (those are targets of their own).
function(zorvik_sources var)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(own_list IN LISTS own_lists)
    get_filename_component(own_folder ${own_list} DIRECTORY)
    foreach(source IN LISTS sources)
      string(FIND ${source} "${own_folder}/" at)
      if(at EQUAL 0)
        list(REMOVE_ITEM sources ${source})
      endif()
    endforeach()
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# zorvik_library(<target> DEPS <libs...> INCLUDES <dirs...>): a static library of every .cpp in the calling
# folder and its subfolders (an interface library while they hold headers only).
function(zorvik_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;INCLUDES" ${ARGN})
  zorvik_sources(sources)
  if(sources)
    add_library(${target} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR} ${ARG_INCLUDES})
  target_link_libraries(${target} ${scope} ${ARG_DEPS})
endfunction()

# What the tests leave in files goes into the build folder, not /tmp: GoogleTest's temporary folder
# (TempDir(), where tests write the pictures they leave for review) and the sound library's runtime folder
# (a test that lets SDL look for a sound server would otherwise leave a /tmp/pulse-* folder for each home
# folder it makes).
set(ZORVIK_TEST_FILES ${CMAKE_BINARY_DIR}/test-files)
set(ZORVIK_PULSE_RUNTIME "PULSE_RUNTIME_PATH=${ZORVIK_TEST_FILES}/pulse")

# Seconds a test executable may take to list its tests when CTest starts. A sanitizer build's executable
# of a hundred megabytes does that in a second on an idle machine and in tens of seconds on one busy with
# other builds; the run must not fail because the machine was busy.
set(ZORVIK_DISCOVERY_TIMEOUT 600)

# zorvik_tests(<library> DEPS <libs...>): one GoogleTest executable of every .cpp in the calling folder and
# its subfolders, registered with CTest. Test suites whose name ends in "Display" get the "display" label (they need an X
# server); the others run headless with SDL's dummy drivers.
function(zorvik_tests library)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  zorvik_sources(sources)
  if(NOT sources)
    return()
  endif()
  zorvik_test_executable(${library}_tests SOURCES ${sources} DEPS ${library} ${ARG_DEPS})
endfunction()

# Under ThreadSanitizer a report fails the test; the suppressions name only races the sanitizer sees in
# libraries it cannot watch.
set(ZORVIK_TSAN_OPTIONS "TSAN_OPTIONS=halt_on_error=1:suppressions=${PROJECT_SOURCE_DIR}/tests/thread-races.supp")

# zorvik_test_executable(<target> SOURCES <files...> DEPS <libs...>): one GoogleTest executable of those
# sources, registered with CTest as zorvik_tests describes.
function(zorvik_test_executable target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT ${ZORVIK_DISCOVERY_TIMEOUT}
                       TEST_FILTER "-*Display.*" TEST_LIST ${target}_HEADLESS)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT ${ZORVIK_DISCOVERY_TIMEOUT}
                       TEST_FILTER "*Display.*" TEST_SUFFIX ".display" TEST_LIST ${target}_DISPLAY
                       PROPERTIES LABELS display)
  # Discovery's own PROPERTIES split a list value, so environments with several variables are set by a
  # script that runs after the discovered tests are defined. The tests that mount a share take turns: each
  # mount changes the machine's mount table, which starts the volume probes of another test's timed look
  # over again.
  set(environment_script ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  set(environment "TEST_TMPDIR=${ZORVIK_TEST_FILES}/;${ZORVIK_PULSE_RUNTIME}")
  if(ZORVIK_TSAN)
    string(APPEND environment ";${ZORVIK_TSAN_OPTIONS}")
  endif()
  file(WRITE ${environment_script}
    "file(MAKE_DIRECTORY ${ZORVIK_TEST_FILES})\n"
    "if(${target}_HEADLESS)\n"
    "  set_tests_properties(\${${target}_HEADLESS} PROPERTIES ENVIRONMENT\n"
    "    \"SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy;ZORVIK_NO_POWEROFF=1;${environment}\")\n"
    "  foreach(test IN LISTS ${target}_HEADLESS)\n"
    "    if(test MATCHES \"Share|DoesNotAnswer|MountElsewhere\")\n"
    "      set_tests_properties(\${test} PROPERTIES RESOURCE_LOCK mount_table)\n"
    "    endif()\n"
    "  endforeach()\n"
    "endif()\n"
    "if(${target}_DISPLAY)\n"
    "  set_tests_properties(\${${target}_DISPLAY} PROPERTIES ENVIRONMENT \"ZORVIK_NO_POWEROFF=1;${environment}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_script})
endfunction()

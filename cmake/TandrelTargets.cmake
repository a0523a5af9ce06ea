# Shared settings for every target of the project.

function(tandrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TANDREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(TANDREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Every test program carries these: a home and XDG folders of its own, and
# the locale of a plain machine.
set(TANDREL_TEST_SUPPORT_SOURCES ${CMAKE_SOURCE_DIR}/tests/support/test_home.cpp
                                 ${CMAKE_SOURCE_DIR}/tests/support/test_locale.cpp)

# Tests that join two program copies by a virtual cable keep two processes
# busy while blocks move, and a cable is only as fast as the slower of its
# two ends gets a processor: a run takes one of a few cable slots, about one
# for every four processors, so that those that run at once stay fast. The
# slots are a ctest resource file (cable_slots.json in the build folder),
# which the build folder's CTestTestfile.cmake names to every ctest run.
cmake_host_system_information(RESULT tandrel_processors QUERY NUMBER_OF_LOGICAL_CORES)
math(EXPR tandrel_cable_slots "${tandrel_processors} / 4")
if(tandrel_cable_slots LESS 1)
  set(tandrel_cable_slots 1)
endif()
file(WRITE ${CMAKE_BINARY_DIR}/cable_slots.json
     "{\"version\": {\"major\": 1, \"minor\": 0},\n"
     " \"local\": [{\"cables\": [{\"id\": \"0\", \"slots\": ${tandrel_cable_slots}}]}]}\n")
set(CTEST_RESOURCE_SPEC_FILE ${CMAKE_BINARY_DIR}/cable_slots.json)
set(TANDREL_CABLE_TEST RESOURCE_GROUPS "cables:1")

# One GoogleTest executable per test folder: every *_test.cpp in it
# (or those matching PATTERN). CABLE: its tests join two copies by a cable.
function(tandrel_gtest name)
  cmake_parse_arguments(T "CABLE" "PATTERN" "LIBS;SOURCES" ${ARGN})
  if(NOT T_PATTERN)
    set(T_PATTERN "*_test.cpp")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_PATTERN})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp
                         ${TANDREL_TEST_SUPPORT_SOURCES})
  tandrel_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock Qt6::Core Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    TANDREL_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    TANDREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  include(GoogleTest)
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(T_CABLE)
    list(APPEND properties ${TANDREL_CABLE_TEST})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# Include roots that show a target only the headers of what it links: the
# headers of each layer's folder are linked one by one into a root of its
# own under the build folder, so that "app/link/framing.h" is found only by
# targets that link tandrel_link, and no source file or subfolder of a layer
# is found at all. An include against the direction of the layers then
# fails to build. PATH is a folder (its *.h) or a single header.
function(tandrel_include_root name path)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${path})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${path}/*.h)
    set(folder ${root}/${path})
  else()
    set(headers ${CMAKE_SOURCE_DIR}/${path})
    get_filename_component(folder ${root}/${path} DIRECTORY)
  endif()
  # Build folders made before the roots were per header link whole folders.
  if(IS_SYMLINK ${folder})
    file(REMOVE ${folder})
  endif()
  file(MAKE_DIRECTORY ${folder})
  foreach(header ${headers})
    get_filename_component(file ${header} NAME)
    if(NOT EXISTS ${folder}/${file})
      file(CREATE_LINK ${header} ${folder}/${file} SYMBOLIC)
    endif()
  endforeach()
  set(${name}_INCLUDE_ROOT ${root} PARENT_SCOPE)
endfunction()

# A layer below the windows cannot compile a widget or GUI include: the
# fence's QtWidgets/qtwidgetsglobal.h and QtGui/qtguiglobal.h, which every
# header of those modules includes first, stop the build with a message.
# (<QWidget> alone is not found at all: only QtWidgets' targets add its
# folder.)
function(tandrel_no_widgets target)
  target_include_directories(${target} BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/cmake/no_widgets)
endfunction()

# tandrel_layer(NAME FOLDER [WIDGETS] [LINKS targets...]): one folder of app/
# as a static library over its own *.cpp, linking only the layers below it.
# Only a WIDGETS layer (the windows, app/ui/) may include QtWidgets.
function(tandrel_layer name folder)
  cmake_parse_arguments(L "WIDGETS" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  tandrel_include_root(${name} ${folder})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${${name}_INCLUDE_ROOT})
  target_link_libraries(${name} PUBLIC ${L_LINKS})
  if(NOT L_WIDGETS)
    tandrel_no_widgets(${name})
  endif()
  tandrel_warnings(${name})
endfunction()

# tandrel_qtest(NAME SOURCE LIBS ...): a window test, one QtTest executable
# per file, on the offscreen platform. Its pictures go to the build folder's
# screens/.
function(tandrel_qtest name source)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  add_executable(${name} ${source} ${TANDREL_TEST_SUPPORT_SOURCES})
  tandrel_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test Qt6::Widgets)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TANDREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TANDREL_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    TANDREL_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()

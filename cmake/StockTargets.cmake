# Helpers that every folder uses to declare its library and its tests.

# Warnings that hold our own code to a clean build. The project's test runs make them errors
# (STOCK_WERROR); other builds only report them, since another compiler's or optimisation level's
# new or false warnings must not stop a user's or packager's build.
option(STOCK_WERROR "Treat compiler warnings in the project's code as errors" OFF)
function(stock_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(STOCK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# add_stock_library(NAME SOURCES... [LIBS ...])
# One static library per folder. The project's top folder is the include root, so code includes
# "platform/fb/Database.h" and "common/ErrorLog.h".
function(add_stock_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
  stock_warnings(${name})
endfunction()

# add_stock_test(NAME SOURCES... LIBS ... [GUI] [TIMEOUT seconds])
# A GoogleTest executable registered with CTest. GUI tests get a QApplication on the offscreen
# platform; the others a QCoreApplication. Fixture files live in the test folder's "data"
# subfolder, passed to the test as STOCK_TEST_DATA.
function(add_stock_test name)
  cmake_parse_arguments(T "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE ${T_LIBS} stock_test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} stock_test_main)
  endif()
  stock_warnings(${name})
  target_compile_definitions(${name} PRIVATE
    STOCK_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    STOCK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    STOCK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8")
endfunction()

# Every *.cpp of a tests folder becomes its own test executable named <prefix>_<file>.
function(add_stock_tests_from_folder prefix)
  cmake_parse_arguments(F "GUI" "" "LIBS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src ${test_sources})
    get_filename_component(stem ${src} NAME_WE)
    if(F_GUI)
      add_stock_test(${prefix}_${stem} SOURCES ${src} LIBS ${F_LIBS} GUI)
    else()
      add_stock_test(${prefix}_${stem} SOURCES ${src} LIBS ${F_LIBS})
    endif()
  endforeach()
endfunction()

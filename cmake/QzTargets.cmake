# Shared build settings for the project's own targets.
#
#   qz_target_settings(target)              warnings, sanitizers, visibility
#   qz_add_test_suite(NAME name DIRS d... LIBS l...)
#       one GoogleTest executable from every *_test.cpp below the given folders,
#       registered with CTest test by test, with the leak check after every test.

include(GNUInstallDirs)

if(QZ_SANITIZE)
  set(QZ_SANITIZE_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()

function(qz_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers
    # GCC: a class object passed through ... is an error
    $<$<CXX_COMPILER_ID:GNU>:-Wconditionally-supported>)
  if(QZ_WERROR)
    # GCC's may-be-uninitialized analysis changes with the optimiser and misfires on
    # lambdas that fill arrays: it stays a warning.
    target_compile_options(${target} PRIVATE -Werror $<$<CXX_COMPILER_ID:GNU>:-Wno-error=maybe-uninitialized>)
  endif()
  if(QZ_SANITIZE)
    target_compile_options(${target} PRIVATE ${QZ_SANITIZE_FLAGS})
    target_link_options(${target} PRIVATE ${QZ_SANITIZE_FLAGS})
  endif()
endfunction()

function(qz_add_test_suite)
  cmake_parse_arguments(T "" "NAME" "DIRS;LIBS" ${ARGN})
  if(NOT QZ_BUILD_TESTS)
    return()
  endif()
  set(srcs)
  foreach(d IN LISTS T_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${d}/*_test.cpp ${d}/*_fixture.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${T_NAME} ${srcs})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The leak check after every test (host/tests/support/leak_check.h), with the counts of
  # the areas the program links: the whole host (database, editor) and the companions'
  # allocation tracker where they are linked, files and resbufs always.
  target_sources(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/host/tests/support/leak_check_install.cpp)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/host/tests/support)
  if("host" IN_LIST T_LIBS)
    target_compile_definitions(${T_NAME} PRIVATE QZ_LEAK_CHECK_DB QZ_LEAK_CHECK_ED)
  endif()
  if("companion" IN_LIST T_LIBS)
    target_compile_definitions(${T_NAME} PRIVATE QZ_LEAK_CHECK_TRACKER)
  endif()
  qz_target_settings(${T_NAME})
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QZ_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

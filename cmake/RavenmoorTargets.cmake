# rv_glob(VAR DIR...): the C++ sources under the folders, found again whenever one is added or removed.
function(rv_glob var)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
        list(APPEND files ${found})
    endforeach()
    set(${var} ${files} PARENT_SCOPE)
endfunction()

# rv_test(NAME SOURCES... LIBS libs...): one GoogleTest program; each test runs in a process of its own.
function(rv_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT T_SOURCES)
        return()
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    include(GoogleTest)
    # Software GL draws on the test's own thread: no driver threads race the leak check at exit.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
        "RV_SOURCE_DIR=${CMAKE_SOURCE_DIR};RV_BUILD_DIR=${CMAKE_BINARY_DIR};ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;LP_NUM_THREADS=0")
endfunction()

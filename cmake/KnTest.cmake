# kn_add_gtest(<name> SOURCES <files...> LIBS <targets...> [GUI])
# One test executable per area; GUI tests run on the offscreen platform.
function(kn_add_gtest name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kn_common GTest::gtest GTest::gtest_main GTest::gmock ${ARG_LIBS})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KN_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

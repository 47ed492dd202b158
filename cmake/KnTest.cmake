# kn_add_gtest(<name> SOURCES <files...> LIBS <targets...> [GUI])
# One test executable per area. GUI tests get a main() that makes the QApplication;
# all tests run on the offscreen platform and find fixtures through KN_TEST_DATA.
function(kn_add_gtest name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kn_common kn_test_support GTest::gtest GTest::gmock ${ARG_LIBS})
    if(ARG_GUI)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/qt_test_main.cpp)
        target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::Test)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KN_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

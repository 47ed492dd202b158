# Tests of day files, consolidation, compaction and loading, and of the options dialog.
kn_add_gtest(loading_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/loading_test_support.cpp
        ${CMAKE_CURRENT_LIST_DIR}/byte_escapes_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/combined_log_reader_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/compacted_day_file_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/compaction_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/consolidation_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/day_file_name_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/load_settings_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/loading_feedback_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/log_loading_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/record_line_test.cpp
    LIBS kn_logstore)
if(NOT KN_CORE_ONLY AND TARGET kn_logstore_ui)
    kn_add_gtest(options_dialog_tests GUI
        SOURCES
            ${CMAKE_CURRENT_LIST_DIR}/loading_test_support.cpp
            ${CMAKE_CURRENT_LIST_DIR}/options_dialog_test.cpp
        LIBS kn_logstore_ui)
endif()

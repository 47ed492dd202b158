# Day files, consolidation, compaction and loading of the log (plain C++), and the options dialog.
set(KN_LOADING_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/byte_escapes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/combined_log_reader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/compacted_day_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/compaction.cpp
    ${CMAKE_CURRENT_LIST_DIR}/consolidation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/day_file_name.cpp
    ${CMAKE_CURRENT_LIST_DIR}/day_file_walk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/load_settings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/loading_feedback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/log_loading.cpp
    ${CMAKE_CURRENT_LIST_DIR}/read_problem_report.cpp
    ${CMAKE_CURRENT_LIST_DIR}/record_line.cpp
    ${CMAKE_CURRENT_LIST_DIR}/task_instance.cpp)
set(KN_LOADING_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ui/options_dialog.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/options_dialog.cpp)

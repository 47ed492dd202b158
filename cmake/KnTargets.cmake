# Every library and program of the project is made through these functions, so that the shared
# compile settings (kn_common) and Qt's meta-object compiler are set in one place.
#
# Sources: list the .cpp files only. AUTOMOC finds a Q_OBJECT header beside the .cpp of its own
# name; list a header only when it declares a Q_OBJECT class and has no .cpp of that name.
#
#   kn_core_library(<name> <sources...> [LIBS <targets...>] [PRIVATE_LIBS <targets...>])
#       a static library of plain C++: no Qt, no meta-object compiler
#   kn_qt_library(<name> <sources...> [LIBS <targets...>] [PRIVATE_LIBS <targets...>])
#       a static library that uses Qt
#   kn_interface_library(<name> [LIBS <targets...>])
#       headers only, with what their users must link
#   kn_program(<name> [QT] <sources...> [LIBS <targets...>])
#       an executable; QT runs the meta-object compiler on it

function(kn_make_library name automoc)
    cmake_parse_arguments(ARG "" "" "LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PUBLIC kn_common ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    set_target_properties(${name} PROPERTIES AUTOMOC ${automoc})
endfunction()

function(kn_core_library name)
    kn_make_library(${name} OFF ${ARGN})
endfunction()

function(kn_qt_library name)
    if(KN_CORE_ONLY)
        message(FATAL_ERROR "${name} uses Qt, which a core-only build leaves out")
    endif()
    kn_make_library(${name} ON ${ARGN})
endfunction()

function(kn_interface_library name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE kn_common ${ARG_LIBS})
endfunction()

function(kn_program name)
    cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE kn_common ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES AUTOMOC ${ARG_QT})
endfunction()

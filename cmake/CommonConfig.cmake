# One interface target carries the compile settings every target shares.
add_library(kn_common INTERFACE)
target_compile_features(kn_common INTERFACE cxx_std_20)
target_compile_options(kn_common INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12 at -O3 reports false -Wrestrict overlaps inside std::string concatenation (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(kn_common INTERFACE -Wno-restrict)
endif()
if(KN_WERROR)
    target_compile_options(kn_common INTERFACE -Werror)
endif()
target_compile_definitions(kn_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    KN_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    KN_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    KN_VERSION_RELEASE=${PROJECT_VERSION_PATCH}
    KN_VERSION_BUILD=${PROJECT_VERSION_TWEAK})
target_include_directories(kn_common INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(KN_SANITIZE)
    target_compile_options(kn_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
    target_link_options(kn_common INTERFACE -fsanitize=address,undefined)
endif()

# Embeds the project version in an executable, where the version text is read back from: an ELF
# section, or on Windows the version resource.
function(kn_embed_version target)
    if(WIN32)
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/shared/version_stamp.rc)
    else()
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/shared/version_stamp.cpp)
    endif()
endfunction()

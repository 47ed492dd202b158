# Cross build for 64-bit Windows with Debian's MinGW-w64 compiler (posix threads, so std::thread
# and std::mutex work). Programs link libgcc and libstdc++ statically: they run without the
# compiler's DLLs beside them, under Wine as on Windows.
#   cmake -S . -B build-windows -G Ninja --toolchain cmake/toolchains/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KN_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KN_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KN_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KN_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KN_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests run through Wine.
find_program(KN_WINE NAMES wine64 wine)
if(KN_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KN_WINE})
endif()

# Cross-build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix) and a Qt
# built for it. ZELT_WIN_TOOLCHAIN_DIR names the folder that holds qt6-mingw64/ and
# gtest-mingw64/ (scripts/windows-build.sh unpacks it); the host's Qt tools (moc, rcc) come from
# qt6-base-dev. Programs the build runs itself (the initial data files) run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELT_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELT_MINGW_TRIPLE}-windres)

if(NOT ZELT_WIN_TOOLCHAIN_DIR AND DEFINED ENV{ZELT_WIN_TOOLCHAIN_DIR})
    set(ZELT_WIN_TOOLCHAIN_DIR "$ENV{ZELT_WIN_TOOLCHAIN_DIR}")
endif()
# The test compilations CMake makes while configuring read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZELT_WIN_TOOLCHAIN_DIR)

set(CMAKE_FIND_ROOT_PATH /usr/${ZELT_MINGW_TRIPLE})
if(ZELT_WIN_TOOLCHAIN_DIR)
    list(APPEND CMAKE_FIND_ROOT_PATH ${ZELT_WIN_TOOLCHAIN_DIR}/qt6-mingw64
        ${ZELT_WIN_TOOLCHAIN_DIR}/gtest-mingw64)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's build tools run on the build machine.
set(QT_HOST_PATH /usr CACHE PATH "Host Qt")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Host Qt's CMake files")

# 64-bit Wine (plain "wine" asks for the 32-bit one). WINEPATH must name the folders of Qt's and
# MinGW's DLLs; scripts/windows-build.sh sets it.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)

# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the -posix variant: std::thread and
# std::mutex need its threading model). Used for Qt itself (scripts/build-qt-windows) and for the
# project (scripts/test-windows).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DRILL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DRILL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DRILL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${DRILL_MINGW_TRIPLET}-windres)

# Appended, so that a prefix given on the command line (the Windows Qt) stays a root too.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${DRILL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

include(${CMAKE_CURRENT_LIST_DIR}/CrossBoostHeaders.cmake)

// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of a drill program that its installer cannot close: holds the program's running mutex
// (window/platform/windows/DisplayPlatform.cpp) under another file name than the program's, says
// "held" once it does, and runs until it is killed.
//
//   hold_mutex PROGRAM
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: hold_mutex PROGRAM\n", stderr);
        return 2;
    }
    const std::string name = std::string("Global\\drill-") + argv[1];
    if (CreateMutexA(nullptr, FALSE, name.c_str()) == nullptr) {
        std::fprintf(stderr, "hold_mutex: %s not created (error %lu)\n", name.c_str(),
                     GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}

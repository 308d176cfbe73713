// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A screen reader's first request to a window, as UI Automation's client side sends it:
// WM_GETOBJECT with UiaRootObjectId, from another process.
//
//   first_request.exe CAPTION [OBJECT_ID]
//
// Sends it to the visible top-level window captioned CAPTION (OBJECT_ID: UiaRootObjectId, -25,
// unless given) and prints the window's answer. Exit status 0 when the window answered with a
// non-zero result, 1 when it answered 0, 2 when there is no such window, 3 when it did not answer
// within 30 s.

#include <uiautomation.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "WindowByCaption.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: first_request.exe CAPTION [OBJECT_ID]\n", stderr);
        return 64;
    }
    long object = UiaRootObjectId;
    if (argc == 3) {
        wchar_t* end = nullptr;
        object = std::wcstol(argv[2], &end, 0);
        if (end == argv[2] || *end != L'\0') {
            std::fputs("first_request: OBJECT_ID is not a number\n", stderr);
            return 64;
        }
    }
    const HWND window = WindowByCaption(argv[1]);
    if (window == nullptr) {
        std::fputs("first_request: no visible window with that caption\n", stderr);
        return 2;
    }
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, WM_GETOBJECT, 0, LPARAM(object), SMTO_ABORTIFHUNG, 30000,
                            &result) == 0) {
        std::fputs("first_request: the window did not answer\n", stderr);
        return 3;
    }
    std::printf("hwnd 0x%llx answered %llu\n", (unsigned long long)(UINT_PTR)window,
                (unsigned long long)result);
    return result != 0 ? 0 : 1;
}

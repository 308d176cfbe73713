// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <cwchar>

// The visible top-level window with this caption, or nullptr: how the helpers find the drill's
// window from outside the program.
inline HWND WindowByCaption(const wchar_t* caption) {
    struct Search {
        const wchar_t* caption;
        HWND found;
    } search{caption, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* search = reinterpret_cast<Search*>(param);
            wchar_t title[256];
            if (IsWindowVisible(hwnd) && GetWindowTextW(hwnd, title, 256) > 0 &&
                std::wcscmp(title, search->caption) == 0) {
                search->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Changes the user's decimal symbol as Control Panel's Region page does: the registry value
// HKCU\Control Panel\International\sDecimal, then, with "announce", WM_SETTINGCHANGE with "intl"
// to every top-level window. Used by the Windows tests under Wine.
//
//   regional_settings SEPARATOR [announce]
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "announce") != 0)) {
        std::fputs("usage: regional_settings SEPARATOR [announce]\n", stderr);
        return 2;
    }
    // The tests' separators are ASCII.
    const std::string narrow = argv[1];
    const std::wstring separator(narrow.begin(), narrow.end());
    const LSTATUS status = RegSetKeyValueW(
        HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal", REG_SZ, separator.c_str(),
        static_cast<DWORD>((separator.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) {
        std::fprintf(stderr, "regional_settings: writing sDecimal failed (%ld)\n", status);
        return 1;
    }
    if (argc == 3) {
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                                reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG, 10000,
                                &result) == 0) {
            std::fprintf(stderr, "regional_settings: the broadcast failed (%lu)\n", GetLastError());
            return 1;
        }
    }
    return 0;
}

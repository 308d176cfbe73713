// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The MSIs' custom action (product.wxs.in): a running copy of the program holds the files about
// to be replaced or removed, and is handled as the NSIS installer handles it
// (packaging/nsis/NSIS.template.in). With someone to ask, a question in Russian: «Повтор» once
// the program is closed, «Отмена» ends with nothing changed. Silent (msiexec /qn, Group
// Policy), the copy is closed as its close box closes it and, after 10 s, ended; a copy still
// there 10 s later fails the install before anything has changed. Windows Installer's own
// files-in-use handling would ask for a restart instead, and Wine's has none.
//
// The program's mutex, file name and question come from the MSI's properties
// DRILL_RUNNING_MUTEX, DRILL_PROGRAM_FILE and DRILL_RUNNING_QUESTION.
#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include <string>

namespace {

std::wstring Property(MSIHANDLE install, const wchar_t* name) {
    DWORD size = 0;
    wchar_t none[1] = L"";
    if (MsiGetPropertyW(install, name, none, &size) != ERROR_MORE_DATA) {
        return {};
    }
    std::wstring value(size + 1, L'\0');
    size = static_cast<DWORD>(value.size());
    if (MsiGetPropertyW(install, name, value.data(), &size) != ERROR_SUCCESS) {
        return {};
    }
    value.resize(size);
    return value;
}

// A copy in another user's session is denied to this one but found all the same.
bool IsRunning(const std::wstring& mutex) {
    HANDLE handle = OpenMutexW(SYNCHRONIZE, FALSE, mutex.c_str());
    if (handle != nullptr) {
        CloseHandle(handle);
        return true;
    }
    return GetLastError() == ERROR_ACCESS_DENIED;
}

// Up to 10 s for the copies to end.
bool WaitUntilClosed(const std::wstring& mutex) {
    for (int i = 0; i < 40; ++i) {
        if (!IsRunning(mutex)) {
            return true;
        }
        Sleep(250);
    }
    return !IsRunning(mutex);
}

void Run(std::wstring command) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                       nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, 30000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

// A message box of the installation's own UI, or a line of its log; its answer, 0 when there
// is no one to ask.
int Message(MSIHANDLE install, INSTALLMESSAGE kind, const std::wstring& text) {
    MSIHANDLE record = MsiCreateRecord(0);
    MsiRecordSetStringW(record, 0, text.c_str());
    const int answer = MsiProcessMessage(install, kind, record);
    MsiCloseHandle(record);
    return answer;
}

}  // namespace

extern "C" __declspec(dllexport) UINT __stdcall CloseRunningCopy(MSIHANDLE install) {
    const std::wstring mutex = Property(install, L"DRILL_RUNNING_MUTEX");
    const std::wstring program = Property(install, L"DRILL_PROGRAM_FILE");
    if (mutex.empty() || program.empty()) {
        Message(install, INSTALLMESSAGE_INFO, L"CloseRunningCopy: no program named");
        return ERROR_INSTALL_FAILURE;
    }
    if (!IsRunning(mutex)) {
        return ERROR_SUCCESS;
    }
    // UILevel 2: msiexec /qn.
    if (Property(install, L"UILevel") != L"2") {
        const auto kind = static_cast<INSTALLMESSAGE>(INSTALLMESSAGE_USER | MB_RETRYCANCEL |
                                                      MB_ICONEXCLAMATION | MB_TOPMOST);
        for (;;) {
            const int answer = Message(install, kind, Property(install, L"DRILL_RUNNING_QUESTION"));
            if (answer == IDCANCEL) {
                return ERROR_INSTALL_USEREXIT;
            }
            if (answer != IDRETRY) {
                break;  // no one to ask after all: closed as when silent
            }
            if (!IsRunning(mutex)) {
                return ERROR_SUCCESS;
            }
        }
    }
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring taskkill = L"\"" + std::wstring(system) + L"\\taskkill.exe\"";
    Message(install, INSTALLMESSAGE_INFO, L"CloseRunningCopy: closing " + program);
    Run(taskkill + L" /IM " + program);
    if (WaitUntilClosed(mutex)) {
        return ERROR_SUCCESS;
    }
    Message(install, INSTALLMESSAGE_INFO, L"CloseRunningCopy: ending " + program);
    Run(taskkill + L" /F /IM " + program);
    if (WaitUntilClosed(mutex)) {
        return ERROR_SUCCESS;
    }
    Message(install, INSTALLMESSAGE_INFO, L"CloseRunningCopy: " + program + L" still runs");
    return ERROR_INSTALL_FAILURE;
}

// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An outside UI Automation client as a screen reader is one, through the system's own core
// (IUIAutomation): does that core serve a program's tree and its focus events?
//
//   outside_client.exe CAPTION SECONDS
//
// Finds the visible window captioned CAPTION, prints the elements of its raw view (depth, control
// type, name), then listens for SECONDS seconds for focus changes and for text changes in the
// window and prints each, and whether the core takes notification handlers (IUIAutomation5). Every
// call into the core runs under a watchdog: a call that does not return within 20 s is reported as
// such and ends the process with status 3, so that a core that deadlocks is measured, not waited
// on. Status 0: the tree and the listening worked; 1: a call failed; 2: no such window.

#include <ole2.h>
#include <uiautomation.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cwchar>
#include <string>

#include "WindowByCaption.h"

namespace {

// Names the call in progress, nullptr between calls. Call writes it while Watchdog reads it from
// its own thread, hence the atomic. The pointer is kept without copying the text, so the name must
// outlive the call; string literals do.
std::atomic<const char*> currentCall{nullptr};
// Milliseconds of GetTickCount64 at the start of the latest call; it counts only while currentCall
// is set.
std::atomic<ULONGLONG> callStarted{0};

// Looks four times a second, so a call begun at tick 1000 is reported at the first look after tick
// 21000. This thread ends the process itself, as the main thread is stuck inside the call and
// cannot return. The flush gets the line out before that.
DWORD WINAPI Watchdog(LPVOID) {
    for (;;) {
        Sleep(250);
        const char* call = currentCall.load();
        if (call != nullptr && GetTickCount64() - callStarted.load() > 20000) {
            std::printf("no answer: %s did not return within 20 s\n", call);
            std::fflush(stdout);
            ExitProcess(3);
        }
    }
}

// Marks a call into the core for the watchdog.
class Call {
  public:
    explicit Call(const char* what) {
        // The time goes in before the name: the other way round, the watchdog could pair the new
        // name with the start of an older call and report a hang at once.
        callStarted = GetTickCount64();
        currentCall = what;
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    // Clears the mark instead of restoring an outer one, so Calls must not be nested. That is why
    // the callers close each in a block of its own before they recurse or make the next call.
    ~Call() { currentCall = nullptr; }
};

// Takes the length the BSTR carries, so no terminator is counted and embedded zeros are kept. The
// first conversion measures, the second fills; null or empty text gives an empty string.
std::string Utf8(BSTR text) {
    if (text == nullptr) {
        return {};
    }
    const int length = int(SysStringLen(text));
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(size > 0 ? size : 0), '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    }
    return out;
}

// A failed read leaves the name null or the type 0, and the element is still printed, so the tree
// keeps its shape. The width argument indents by two spaces a level: depth 3 gives six.
void Print(IUIAutomationElement* element, int depth) {
    BSTR name = nullptr;
    CONTROLTYPEID type = 0;
    {
        Call call("IUIAutomationElement::get_CurrentName");
        element->get_CurrentName(&name);
    }
    {
        Call call("IUIAutomationElement::get_CurrentControlType");
        element->get_CurrentControlType(&type);
    }
    std::printf("%*selement %d %s\n", 2 * depth, "", int(type), Utf8(name).c_str());
    SysFreeString(name);
}

// Prints an element before its children and returns how many were printed, itself included: a root
// with two leaves gives 3. The element stays the caller's to release; the children fetched here
// are released here.
int Walk(IUIAutomationTreeWalker* walker, IUIAutomationElement* element, int depth) {
    Print(element, depth);
    int count = 1;
    IUIAutomationElement* child = nullptr;
    {
        Call call("IUIAutomationTreeWalker::GetFirstChildElement");
        walker->GetFirstChildElement(element, &child);
    }
    // Bounds the descent should the tree lead back into itself: an element at depth 32 is printed,
    // its children are not.
    while (child != nullptr && depth < 32) {
        count += Walk(walker, child, depth + 1);
        IUIAutomationElement* next = nullptr;
        {
            Call call("IUIAutomationTreeWalker::GetNextSiblingElement");
            // The sibling is found from the child, so it is fetched before the child is released.
            walker->GetNextSiblingElement(child, &next);
        }
        child->Release();
        child = next;
    }
    return count;
}

// Lives on wmain's stack, so the reference counts below are constants and nothing deletes it. It
// must stay registered no longer than wmain runs. The counter is atomic because events arrive on
// the core's threads while wmain reads it.
class FocusHandler : public IUIAutomationFocusChangedEventHandler {
  public:
    std::atomic<int> events{0};

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IUIAutomationFocusChangedEventHandler)) {
            *out = static_cast<IUIAutomationFocusChangedEventHandler*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // The sender is borrowed and not released, but the name read from it belongs to this method.
    // Each line is flushed at once, so it survives if the watchdog ends the process.
    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement* sender) override {
        ++events;
        BSTR name = nullptr;
        sender->get_CurrentName(&name);
        std::printf("focus %s\n", Utf8(name).c_str());
        std::fflush(stdout);
        SysFreeString(name);
        return S_OK;
    }
};

// Follows the same stack lifetime as FocusHandler. The event's number is printed with the name,
// although wmain registers it for text changes alone.
class TextHandler : public IUIAutomationEventHandler {
  public:
    std::atomic<int> events{0};

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IUIAutomationEventHandler)) {
            *out = static_cast<IUIAutomationEventHandler*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE HandleAutomationEvent(IUIAutomationElement* sender,
                                                    EVENTID id) override {
        ++events;
        BSTR name = nullptr;
        sender->get_CurrentName(&name);
        std::printf("event %d %s\n", int(id), Utf8(name).c_str());
        std::fflush(stdout);
        SysFreeString(name);
        return S_OK;
    }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: outside_client.exe CAPTION SECONDS\n", stderr);
        return 64;
    }
    const int seconds = int(std::wcstol(argv[2], nullptr, 10));
    const HWND window = WindowByCaption(argv[1]);
    if (window == nullptr) {
        std::fputs("outside_client: no visible window with that caption\n", stderr);
        return 2;
    }
    // Started ahead of the first Call, so that one is already watched.
    CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr);
    // As NVDA does: the client in a multi-threaded apartment, events on the core's threads.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IUIAutomation* automation = nullptr;
    if (FAILED(CoCreateInstance(__uuidof(CUIAutomation), nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IUIAutomation), reinterpret_cast<void**>(&automation)))) {
        std::puts("failed: CoCreateInstance(CUIAutomation)");
        return 1;
    }
    IUIAutomationElement* root = nullptr;
    HRESULT hr;
    {
        Call call("IUIAutomation::ElementFromHandle");
        hr = automation->ElementFromHandle(window, &root);
    }
    if (FAILED(hr) || root == nullptr) {
        std::printf("failed: ElementFromHandle 0x%08lx\n", (unsigned long)hr);
        return 1;
    }
    IUIAutomationTreeWalker* walker = nullptr;
    {
        Call call("IUIAutomation::get_RawViewWalker");
        hr = automation->get_RawViewWalker(&walker);
    }
    if (FAILED(hr) || walker == nullptr) {
        // A condition that is true for each element filters nothing out, so this walker shows what
        // the raw view would. Without a condition the result is E_FAIL, and the check below ends
        // the run.
        IUIAutomationCondition* all = nullptr;
        automation->CreateTrueCondition(&all);
        Call call("IUIAutomation::CreateTreeWalker");
        hr = all != nullptr ? automation->CreateTreeWalker(all, &walker) : E_FAIL;
        std::printf("no raw view walker; a walker of the true condition: 0x%08lx\n",
                    (unsigned long)hr);
    }
    if (walker == nullptr) {
        std::puts("failed: no tree walker");
        return 1;
    }
    const int count = Walk(walker, root, 0);
    std::printf("tree: %d elements\n", count);
    std::fflush(stdout);

    FocusHandler handler;
    {
        Call call("IUIAutomation::AddFocusChangedEventHandler");
        // No cache request is passed, so the handler asks for the name afresh when the event
        // comes.
        hr = automation->AddFocusChangedEventHandler(nullptr, &handler);
    }
    TextHandler texts;
    // Kept apart from hr: a refused text registration is printed but does not change the exit
    // status.
    HRESULT textHr;
    {
        Call call("IUIAutomation::AddAutomationEventHandler");
        textHr = automation->AddAutomationEventHandler(UIA_Text_TextChangedEventId, root,
                                                       TreeScope_Subtree, nullptr, &texts);
    }
    // Asks just whether the interface is there, so a plain IUnknown is enough, released straight
    // away.
    IUnknown* five = nullptr;
    const HRESULT fiveHr =
        automation->QueryInterface(__uuidof(IUIAutomation5), reinterpret_cast<void**>(&five));
    std::printf("notification handlers (IUIAutomation5): %s\n",
                SUCCEEDED(fiveHr) ? "offered" : "not offered");
    if (five != nullptr) {
        five->Release();
    }
    std::printf("text changes: 0x%08lx\n", (unsigned long)textHr);
    std::printf("listening: 0x%08lx\n", (unsigned long)hr);
    std::fflush(stdout);
    // No Call is open here, so listening for 60 seconds does not look like a hang to the watchdog.
    Sleep(DWORD(seconds) * 1000);
    std::printf("focus events: %d, text events: %d\n", handler.events.load(), texts.events.load());
    std::fflush(stdout);
    {
        // Unregisters the handlers while they still exist; both go out of scope when wmain
        // returns.
        Call call("IUIAutomation::RemoveAllEventHandlers");
        automation->RemoveAllEventHandlers();
    }
    // By now hr is the result of the focus registration. A count of 1 means the root was served
    // without children, which counts as failure.
    return SUCCEEDED(hr) && count > 1 ? 0 : 1;
}

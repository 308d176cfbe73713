// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in uiautomationcore.dll that records what a program hands UI Automation: the tree it
// serves at each client request and every event it raises, with the element and its texts, as
// JSON lines in the file named by DRILL_UIA_LOG. It tells the program that clients listen, so
// that the program raises all it would raise for a running screen reader; no client is served.
//
// Loaded in place of the system's core by WINEDLLOVERRIDES=uiautomationcore=n with this DLL in
// the prefix's system32. Qt resolves its functions by name (GetProcAddress), so what a Qt
// resolves must be exported here (uiautomationcore.def).

#include <ole2.h>
#include <uiautomation.h>
#include <windows.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Held by Record around each write, since the exported functions below can be called on different
// threads of the program. Those exports first read the provider's elements into JSON text through
// ElementJson and its helpers, and only then pass the finished fields to Record, which adds the
// kind and the time and appends one line.
std::mutex logMutex;
// INVALID_HANDLE_VALUE means recording is off: Record then drops its line, while the exports still
// answer the program as usual.
HANDLE logFile = INVALID_HANDLE_VALUE;
// Tick count at load; each record's "ms" is counted from it.
ULONGLONG startTicks = 0;

// A length of -1 means text ends at its null; any other length is taken as given, so embedded
// nulls survive. Null or empty text gives an empty string before the conversion, which treats a
// length of 0 as an error.
std::string Utf8(const wchar_t* text, int length = -1) {
    if (text == nullptr || length == 0) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(size > 0 ? size : 0), '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    }
    // With -1 the converted size includes the terminator: L"ab" gives 3 bytes, cut to 2 here. With
    // an explicit length no terminator is written, so nothing may be cut.
    if (length < 0 && !out.empty()) {
        out.pop_back();  // the terminator
    }
    return out;
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// A BSTR carries its own length, which is used instead of searching for a null. A null BSTR is
// written as an empty JSON string, not as null.
std::string Quoted(BSTR text) {
    return Quoted(Utf8(text, text != nullptr ? int(SysStringLen(text)) : 0));
}

// One JSON object of "key": value pairs, the values already in JSON.
class Object {
  public:
    // text_ is kept without its closing brace so that more pairs can follow: adding a as 1 and b
    // as 2 leaves {"a":1,"b":2 and Json closes it. The value goes in as it stands, so plain text
    // must come through Text. Keys are not checked for duplicates.
    Object& Add(const char* key, const std::string& json) {
        text_ += (text_.empty() ? "{" : ",") + Quoted(key) + ":" + json;
        return *this;
    }
    Object& Text(const char* key, const std::string& utf8) { return Add(key, Quoted(utf8)); }
    Object& Number(const char* key, long long n) { return Add(key, std::to_string(n)); }
    // Closes a copy, not text_ itself, so the object can still be added to afterwards.
    std::string Json() const { return text_.empty() ? "{}" : text_ + "}"; }

  private:
    std::string text_;
};

void OpenLog() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"DRILL_UIA_LOG", path, MAX_PATH);
    // 0 means the variable is unset or empty; a value of MAX_PATH or more is the size that would
    // have been needed, with no usable path in the buffer. Either way the log stays off.
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    // Append access puts every write at the end of the file, and OPEN_ALWAYS keeps what is already
    // there, so records of successive runs add up. The sharing flags let a test read the file
    // while the program still runs. If opening fails, the handle is again INVALID_HANDLE_VALUE and
    // recording is off.
    logFile = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Written whole, one line per record, so that a reader never sees half a record.
void Record(const char* kind, Object fields) {
    // The fields were gathered before this call, so no provider is called under the lock. Keep it
    // so: the mutex is not recursive, and a provider that raised an event while being read would
    // come back here on the same thread.
    const std::lock_guard lock(logMutex);
    if (logFile == INVALID_HANDLE_VALUE) {
        return;
    }
    Object line;
    line.Text("kind", kind).Number("ms", (long long)(GetTickCount64() - startTicks));
    std::string json = line.Json();
    const std::string rest = fields.Json();
    // An empty object is the two characters {} and adds nothing. Otherwise the two objects are
    // joined into one: {"kind":"loaded","ms":0} loses its closing brace, then a comma and "pid":7}
    // follow, the second object without its opening brace.
    if (rest.size() > 2) {
        json.pop_back();
        json += "," + rest.substr(1);
    }
    // The newline is part of the same buffer, so that line and line end go out in a single write.
    json += "\n";
    DWORD written = 0;
    WriteFile(logFile, json.data(), DWORD(json.size()), &written, nullptr);
}

// One row of the tables below, which give the ids readable names in the log.
struct IdName {
    long id;
    const char* name;
};

// Only names for the log: a control type not listed here is still recorded, under its number.
constexpr IdName kControlTypes[] = {
    {UIA_ButtonControlTypeId, "Button"},
    {UIA_CheckBoxControlTypeId, "CheckBox"},
    {UIA_ComboBoxControlTypeId, "ComboBox"},
    {UIA_EditControlTypeId, "Edit"},
    {UIA_HyperlinkControlTypeId, "Hyperlink"},
    {UIA_ImageControlTypeId, "Image"},
    {UIA_ListItemControlTypeId, "ListItem"},
    {UIA_ListControlTypeId, "List"},
    {UIA_MenuControlTypeId, "Menu"},
    {UIA_MenuItemControlTypeId, "MenuItem"},
    {UIA_RadioButtonControlTypeId, "RadioButton"},
    {UIA_StatusBarControlTypeId, "StatusBar"},
    {UIA_TextControlTypeId, "Text"},
    {UIA_ToolTipControlTypeId, "ToolTip"},
    {UIA_CustomControlTypeId, "Custom"},
    {UIA_GroupControlTypeId, "Group"},
    {UIA_DocumentControlTypeId, "Document"},
    {UIA_WindowControlTypeId, "Window"},
    {UIA_PaneControlTypeId, "Pane"},
    {UIA_TitleBarControlTypeId, "TitleBar"},
    {UIA_SeparatorControlTypeId, "Separator"},
};

constexpr IdName kEvents[] = {
    {UIA_StructureChangedEventId, "StructureChanged"},
    {UIA_AutomationFocusChangedEventId, "AutomationFocusChanged"},
    {UIA_AsyncContentLoadedEventId, "AsyncContentLoaded"},
    {UIA_LayoutInvalidatedEventId, "LayoutInvalidated"},
    {UIA_Invoke_InvokedEventId, "Invoke_Invoked"},
    {UIA_SelectionItem_ElementSelectedEventId, "SelectionItem_ElementSelected"},
    {UIA_Text_TextSelectionChangedEventId, "Text_TextSelectionChanged"},
    {UIA_Text_TextChangedEventId, "Text_TextChanged"},
    {UIA_Window_WindowOpenedEventId, "Window_WindowOpened"},
    {UIA_Window_WindowClosedEventId, "Window_WindowClosed"},
    {UIA_MenuModeStartEventId, "MenuModeStart"},
    {UIA_MenuModeEndEventId, "MenuModeEnd"},
    {UIA_SystemAlertEventId, "SystemAlert"},
    {UIA_LiveRegionChangedEventId, "LiveRegionChanged"},
    {UIA_TextEdit_TextChangedEventId, "TextEdit_TextChanged"},
    {UIA_NotificationEventId, "Notification"},
};

constexpr IdName kProperties[] = {
    {UIA_BoundingRectanglePropertyId, "BoundingRectangle"},
    {UIA_ControlTypePropertyId, "ControlType"},
    {UIA_NamePropertyId, "Name"},
    {UIA_HasKeyboardFocusPropertyId, "HasKeyboardFocus"},
    {UIA_IsKeyboardFocusablePropertyId, "IsKeyboardFocusable"},
    {UIA_IsEnabledPropertyId, "IsEnabled"},
    {UIA_AutomationIdPropertyId, "AutomationId"},
    {UIA_ClassNamePropertyId, "ClassName"},
    {UIA_HelpTextPropertyId, "HelpText"},
    {UIA_IsOffscreenPropertyId, "IsOffscreen"},
    {UIA_ValueValuePropertyId, "ValueValue"},
    {UIA_ValueIsReadOnlyPropertyId, "ValueIsReadOnly"},
    {UIA_RangeValueValuePropertyId, "RangeValueValue"},
    {UIA_ToggleToggleStatePropertyId, "ToggleToggleState"},
    {UIA_LiveSettingPropertyId, "LiveSetting"},
    {UIA_FullDescriptionPropertyId, "FullDescription"},
    {UIA_ItemStatusPropertyId, "ItemStatus"},
    {UIA_LocalizedControlTypePropertyId, "LocalizedControlType"},
};

// Unlike the other tables, this one also decides what is asked: ElementJson tries just these
// patterns, so one that is not listed never appears in the log.
constexpr IdName kPatterns[] = {
    {UIA_InvokePatternId, "Invoke"},
    {UIA_ValuePatternId, "Value"},
    {UIA_TextPatternId, "Text"},
    {UIA_TogglePatternId, "Toggle"},
    {UIA_WindowPatternId, "Window"},
    {UIA_RangeValuePatternId, "RangeValue"},
    {UIA_SelectionPatternId, "Selection"},
    {UIA_SelectionItemPatternId, "SelectionItem"},
    {UIA_ExpandCollapsePatternId, "ExpandCollapse"},
};

// Searches the table from its start and falls back to the prefix with the number: id 1, found in
// no row of kEvents, becomes Event1 with the prefix "Event".
template <std::size_t N>
std::string NameOf(const IdName (&table)[N], long id, const char* unknown) {
    for (const IdName& entry : table) {
        if (entry.id == id) {
            return entry.name;
        }
    }
    return unknown + std::to_string(id);
}

// Only reads the variant; clearing it stays with the caller. A type without a case is written as a
// string with its number, for instance "<variant type 13>", so that the line remains valid JSON
// and the gap shows.
std::string VariantJson(const VARIANT& v) {
    switch (v.vt) {
        case VT_EMPTY:
            return "null";
        case VT_BSTR:
            return Quoted(v.bstrVal);
        case VT_BOOL:
            // VARIANT_TRUE is -1, not 1, hence the comparison with VARIANT_FALSE.
            return v.boolVal != VARIANT_FALSE ? "true" : "false";
        case VT_I4:
            return std::to_string(v.lVal);
        case VT_INT:
            return std::to_string(v.intVal);
        case VT_R8: {
            char number[32];
            std::snprintf(number, sizeof number, "%.15g", v.dblVal);
            return number;
        }
        default:
            return Quoted("<variant type " + std::to_string(v.vt) + ">");
    }
}

// The caller owns the returned variant and must clear it, as it may hold a string.
VARIANT Property(IRawElementProviderSimple* element, PROPERTYID id) {
    VARIANT v;
    VariantInit(&v);
    if (FAILED(element->GetPropertyValue(id, &v))) {
        // Leaves the variant as VT_EMPTY, so a failed read and a property the element does not
        // have are both recorded as null.
        VariantClear(&v);
    }
    return v;
}

std::string PropertyJson(IRawElementProviderSimple* element, PROPERTYID id) {
    VARIANT v = Property(element, id);
    std::string json = VariantJson(v);
    // The JSON text is already a copy, so the variant's string can be freed.
    VariantClear(&v);
    return json;
}

// Owns one COM reference and releases it at the end of the scope. The calls that fill it hand over
// a reference already counted, so there is no AddRef here. It cannot be copied, since two owners
// would release the same reference twice.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() {
        if (p_ != nullptr) {
            p_->Release();
        }
    }
    // For an empty Ref only: a pointer already held would be overwritten without being released.
    T** Out() { return &p_; }
    T* operator->() const { return p_; }
    T* Get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

  private:
    T* p_ = nullptr;
};

// The runtime id as a JSON array of integers, by which records of the same element can be matched.
// It is null without a fragment or without an id.
std::string RuntimeIdJson(IRawElementProviderFragment* fragment) {
    SAFEARRAY* ids = nullptr;
    if (fragment == nullptr || FAILED(fragment->GetRuntimeId(&ids)) || ids == nullptr) {
        return "null";
    }
    std::string json = "[";
    // These bounds describe an empty array, so if they cannot be read the loop does not run. The
    // upper bound is inclusive: bounds 0 and 1 with the values 42 and 7 give [42,7].
    LONG low = 0, high = -1;
    SafeArrayGetLBound(ids, 1, &low);
    SafeArrayGetUBound(ids, 1, &high);
    for (LONG i = low; i <= high; ++i) {
        int value = 0;
        SafeArrayGetElement(ids, &i, &value);
        json += (i == low ? "" : ",") + std::to_string(value);
    }
    // GetRuntimeId hands the array over to its caller, who has to destroy it.
    SafeArrayDestroy(ids);
    return json + "]";
}

// Declared ahead because WindowJson and AncestorsJson call it and it calls them. The default depth
// of -1 adds window and ancestors; those two pass -2, which keeps the calls from going round
// without end.
std::string ElementJson(IRawElementProviderSimple* element, int depth = -1);

// The top-level element an element belongs to: a screen reader names a window the focus enters.
std::string WindowJson(IRawElementProviderFragment* fragment) {
    Ref<IRawElementProviderFragmentRoot> root;
    if (fragment == nullptr || FAILED(fragment->get_FragmentRoot(root.Out())) || !root) {
        return "null";
    }
    Ref<IRawElementProviderSimple> simple;
    // The result needs no check: on failure the pointer stays null and ElementJson writes null.
    root->QueryInterface(__uuidof(IRawElementProviderSimple),
                         reinterpret_cast<void**>(simple.Out()));
    return ElementJson(simple.Get(), -2);
}

// The elements between an element and its window, nearest first: a screen reader says those the
// focus newly enters (a group's name) before the element.
std::string AncestorsJson(IRawElementProviderFragment* fragment) {
    std::string list = "[";
    IRawElementProviderFragment* node = nullptr;
    if (fragment != nullptr) {
        fragment->Navigate(NavigateDirection_Parent, &node);
    }
    // The limit of 32 ends the climb if the provider's parents form a cycle. For an edit in a
    // group in a window, the first round records the group, whose parent is the window; the second
    // finds that the window has no parent and leaves it out.
    for (int hops = 0; node != nullptr && hops < 32; ++hops) {
        IRawElementProviderFragment* parent = nullptr;
        node->Navigate(NavigateDirection_Parent, &parent);
        if (parent != nullptr) {  // the window itself is recorded as such
            Ref<IRawElementProviderSimple> simple;
            node->QueryInterface(__uuidof(IRawElementProviderSimple),
                                 reinterpret_cast<void**>(simple.Out()));
            list += (list.size() > 1 ? "," : "") + ElementJson(simple.Get(), -2);
        }
        node->Release();
        node = parent;
    }
    // Not null only when the limit stopped the loop; that last parent still holds a reference.
    if (node != nullptr) {
        node->Release();
    }
    return list + "]";
}

// What a screen reader reads of an element: its texts, kind, state and the patterns it offers;
// the tree's elements with their depth, an event's with its window and ancestors (depth -1), a
// window or ancestor alone (depth -2).
std::string ElementJson(IRawElementProviderSimple* element, int depth) {
    if (element == nullptr) {
        return "null";
    }
    Object o;
    if (depth >= 0) {
        o.Number("depth", depth);
    }
    Ref<IRawElementProviderFragment> fragment;
    // An element need not be a fragment. Without one, runtime_id and window are null, ancestors is
    // empty and rect is left out.
    element->QueryInterface(__uuidof(IRawElementProviderFragment),
                            reinterpret_cast<void**>(fragment.Out()));
    o.Add("runtime_id", RuntimeIdJson(fragment.Get()));
    o.Add("name", PropertyJson(element, UIA_NamePropertyId));
    // Read directly rather than through PropertyJson, because the number is needed to look up its
    // name. A missing type counts as 0 and is recorded as an empty string.
    VARIANT type = Property(element, UIA_ControlTypePropertyId);
    // Qt gives some as VT_INT, others as VT_I4.
    const long typeId = type.vt == VT_I4 ? type.lVal : type.vt == VT_INT ? type.intVal : 0;
    o.Text("control_type", typeId != 0 ? NameOf(kControlTypes, typeId, "ControlType") : "");
    VariantClear(&type);
    Ref<IValueProvider> value;
    // A provider reports an unsupported pattern as success with a null pointer, so both are
    // checked. An element without the value pattern has no "value" key at all, while one whose
    // value cannot be read has null there.
    if (SUCCEEDED(element->GetPatternProvider(UIA_ValuePatternId,
                                              reinterpret_cast<IUnknown**>(value.Out()))) &&
        value) {
        BSTR text = nullptr;
        o.Add("value", SUCCEEDED(value->get_Value(&text)) ? Quoted(text) : "null");
        SysFreeString(text);
    }
    o.Add("help_text", PropertyJson(element, UIA_HelpTextPropertyId));
    o.Add("full_description", PropertyJson(element, UIA_FullDescriptionPropertyId));
    o.Add("live_setting", PropertyJson(element, UIA_LiveSettingPropertyId));
    o.Add("automation_id", PropertyJson(element, UIA_AutomationIdPropertyId));
    o.Add("class_name", PropertyJson(element, UIA_ClassNamePropertyId));
    o.Add("has_focus", PropertyJson(element, UIA_HasKeyboardFocusPropertyId));
    o.Add("focusable", PropertyJson(element, UIA_IsKeyboardFocusablePropertyId));
    o.Add("enabled", PropertyJson(element, UIA_IsEnabledPropertyId));
    o.Add("offscreen", PropertyJson(element, UIA_IsOffscreenPropertyId));
    UiaRect r{};
    if (fragment && SUCCEEDED(fragment->get_BoundingRectangle(&r))) {
        char rect[96];
        // Left, top, width and height in that order, rounded to whole numbers: 10.6 is written as
        // 11.
        std::snprintf(rect, sizeof rect, "[%.0f,%.0f,%.0f,%.0f]", r.left, r.top, r.width, r.height);
        o.Add("rect", rect);
    }
    std::string patterns = "[";
    for (const IdName& pattern : kPatterns) {
        IUnknown* provider = nullptr;
        if (SUCCEEDED(element->GetPatternProvider(pattern.id, &provider)) && provider) {
            patterns += (patterns.size() > 1 ? "," : "") + Quoted(pattern.name);
            // Only the pattern's presence matters here, so its reference is given back at once.
            provider->Release();
        }
    }
    o.Add("patterns", patterns + "]");
    // A tree's elements need neither, since their order and depth already tell which element
    // contains which.
    if (depth == -1) {
        o.Add("window", WindowJson(fragment.Get()));
        o.Add("ancestors", AncestorsJson(fragment.Get()));
    }
    return o.Json();
}

// The tree as a client walking the raw view sees it, depth first.
void Walk(IRawElementProviderFragment* node, int depth, std::vector<std::string>& out) {
    Ref<IRawElementProviderSimple> simple;
    node->QueryInterface(__uuidof(IRawElementProviderSimple),
                         reinterpret_cast<void**>(simple.Out()));
    // Comes before the depth check, so an element at depth 33 is still listed, but its children
    // are not.
    out.push_back(ElementJson(simple.Get(), depth));
    if (depth > 32) {
        return;  // a cycle in the provider's tree: stop rather than loop
    }
    IRawElementProviderFragment* child = nullptr;
    node->Navigate(NavigateDirection_FirstChild, &child);
    while (child != nullptr) {
        Walk(child, depth + 1, out);
        IRawElementProviderFragment* next = nullptr;
        // The sibling must be fetched before the child is released, as the child is the one asked
        // for it.
        child->Navigate(NavigateDirection_NextSibling, &next);
        child->Release();
        child = next;
    }
}

// The control type as a number, or 0 when it is missing or of another variant type; 0 matches no
// control type.
long ControlType(IRawElementProviderSimple* element) {
    VARIANT type = Property(element, UIA_ControlTypePropertyId);
    const long id = type.vt == VT_I4 ? type.lVal : type.vt == VT_INT ? type.intVal : 0;
    VariantClear(&type);
    return id;
}

// What NVDA's "report status bar" (NVDA+End) finds: the element at the window's bottom-left
// corner (the root's ElementProviderFromPoint; the root itself where it names none), and from it
// up to the first status bar, with that bar's children.
std::string CornerStatusBarJson(IRawElementProviderSimple* root) {
    Ref<IRawElementProviderFragment> fragment;
    Ref<IRawElementProviderFragmentRoot> fragmentRoot;
    UiaRect r{};
    // The root has to be a fragment, for its rectangle, and a fragment root, for the search by
    // point; if anything is missing, the result is null.
    if (FAILED(root->QueryInterface(__uuidof(IRawElementProviderFragment),
                                    reinterpret_cast<void**>(fragment.Out()))) ||
        FAILED(root->QueryInterface(__uuidof(IRawElementProviderFragmentRoot),
                                    reinterpret_cast<void**>(fragmentRoot.Out()))) ||
        FAILED(fragment->get_BoundingRectangle(&r))) {
        return "null";
    }
    IRawElementProviderFragment* node = nullptr;
    // The bottom edge itself lies outside the window, so the last row inside is asked for: top 100
    // and height 315 give 414.
    fragmentRoot->ElementProviderFromPoint(r.left, r.top + r.height - 1, &node);
    if (node == nullptr) {
        // Asking the root for its own interface gives node a reference of its own, so the loop can
        // release it like any other.
        fragment->QueryInterface(__uuidof(IRawElementProviderFragment),
                                 reinterpret_cast<void**>(&node));
    }
    // Starts with the found element itself, which may already be the bar, then climbs its parents,
    // with the same limit against cycles as in AncestorsJson.
    for (int hops = 0; node != nullptr && hops < 32; ++hops) {
        Ref<IRawElementProviderSimple> simple;
        node->QueryInterface(__uuidof(IRawElementProviderSimple),
                             reinterpret_cast<void**>(simple.Out()));
        if (simple && ControlType(simple.Get()) == UIA_StatusBarControlTypeId) {
            std::string children = "[";
            IRawElementProviderFragment* child = nullptr;
            node->Navigate(NavigateDirection_FirstChild, &child);
            while (child != nullptr) {
                Ref<IRawElementProviderSimple> item;
                child->QueryInterface(__uuidof(IRawElementProviderSimple),
                                      reinterpret_cast<void**>(item.Out()));
                children += (children.size() > 1 ? "," : "") + ElementJson(item.Get(), -2);
                IRawElementProviderFragment* next = nullptr;
                child->Navigate(NavigateDirection_NextSibling, &next);
                child->Release();
                child = next;
            }
            // node is a plain pointer, so this early return has to release it by hand.
            node->Release();
            Object o;
            o.Add("bar", ElementJson(simple.Get(), -2)).Add("children", children + "]");
            return o.Json();
        }
        IRawElementProviderFragment* parent = nullptr;
        node->Navigate(NavigateDirection_Parent, &parent);
        node->Release();
        node = parent;
    }
    // Reached with a node only when the limit ended the climb.
    if (node != nullptr) {
        node->Release();
    }
    return "null";
}

// Gathers the whole tree first and writes it as a single record. A root that is not a fragment
// leaves no tree record, only the request recorded by the caller.
void RecordTree(IRawElementProviderSimple* root) {
    Ref<IRawElementProviderFragment> fragment;
    if (FAILED(root->QueryInterface(__uuidof(IRawElementProviderFragment),
                                    reinterpret_cast<void**>(fragment.Out())))) {
        return;
    }
    std::vector<std::string> elements;
    Walk(fragment.Get(), 0, elements);
    std::string list = "[";
    for (const std::string& e : elements) {
        list += (list.size() > 1 ? "," : "") + e;
    }
    Object o;
    o.Add("elements", list + "]");
    Ref<IRawElementProviderFragmentRoot> fragmentRoot;
    Ref<IRawElementProviderFragment> focus;
    // The "focus" key is present only when the root names a focused element.
    if (SUCCEEDED(root->QueryInterface(__uuidof(IRawElementProviderFragmentRoot),
                                       reinterpret_cast<void**>(fragmentRoot.Out()))) &&
        SUCCEEDED(fragmentRoot->GetFocus(focus.Out())) && focus) {
        Ref<IRawElementProviderSimple> focused;
        focus->QueryInterface(__uuidof(IRawElementProviderSimple),
                              reinterpret_cast<void**>(focused.Out()));
        // With the default depth, so the focused element comes with its window and ancestors, as
        // in an event.
        o.Add("focus", ElementJson(focused.Get()));
    }
    o.Add("corner_status_bar", CornerStatusBarJson(root));
    Record("tree", o);
}

// Set at the first question, so that a program asking before each event does not fill the log with
// the same record.
bool listeningRecorded = false;

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // The order matters: Record counts its time from startTicks and drops the line if the log
        // is not open yet.
        startTicks = GetTickCount64();
        OpenLog();
        Object o;
        o.Number("pid", GetCurrentProcessId());
        Record("loaded", o);
    } else if (reason == DLL_PROCESS_DETACH && logFile != INVALID_HANDLE_VALUE) {
        // Marking the handle invalid makes any later Record a no-op instead of a write to a closed
        // handle.
        CloseHandle(logFile);
        logFile = INVALID_HANDLE_VALUE;
    }
    return TRUE;
}

// As a screen reader's presence makes it: the program raises everything it has to say.
BOOL WINAPI UiaClientsAreListening() {
    if (!listeningRecorded) {
        listeningRecorded = true;
        Record("listening", Object());
    }
    return TRUE;
}

// The answer to WM_GETOBJECT. A request for the root (UiaRootObjectId) records the tree as
// served at that moment and where the focus is; the result is only a token for the requester.
LRESULT WINAPI UiaReturnRawElementProvider(HWND hwnd, WPARAM wParam, LPARAM lParam,
                                           IRawElementProviderSimple* element) {
    Object o;
    char window[32];
    std::snprintf(window, sizeof window, "0x%llx", (unsigned long long)(UINT_PTR)hwnd);
    // The cast keeps the low 32 bits as a signed number, so -25 is recorded as -25 even if the
    // sender did not extend the sign and lParam arrived as 0xFFFFFFE7. The comparison with
    // UiaRootObjectId below does the same.
    o.Text("hwnd", window).Number("wparam", (long long)wParam).Number("lparam", (long)lParam);
    o.Add("provider", element != nullptr ? "true" : "false");
    // Written before the tree, so that a tree record follows the request that caused it. Requests
    // for other objects leave this record alone.
    Record("request", o);
    if (element != nullptr && LONG(lParam) == UiaRootObjectId) {
        RecordTree(element);
    }
    // Non-zero tells the requester that the window has a provider; first_request turns it into
    // exit status 0.
    return element != nullptr ? 1 : 0;
}

// There is never a host provider to give: the out pointer is cleared and the call fails, so the
// caller gets no pointer to release.
HRESULT WINAPI UiaHostProviderFromHwnd(HWND, IRawElementProviderSimple** provider) {
    if (provider == nullptr) {
        return E_INVALIDARG;
    }
    *provider = nullptr;
    return E_NOTIMPL;
}

// The element is read during the call, on the thread that raises the event, so the record shows
// its texts and state as they are at that moment. The other raise functions below work the same
// way.
HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple* element, EVENTID id) {
    Object o;
    o.Text("event", NameOf(kEvents, id, "Event")).Number("id", id);
    o.Add("element", ElementJson(element));
    Record("event", o);
    return S_OK;
}

// The old and new values stay the caller's: they are only read here, not cleared.
HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple* element,
                                                      PROPERTYID id, VARIANT oldValue,
                                                      VARIANT newValue) {
    Object o;
    o.Text("property", NameOf(kProperties, id, "Property")).Number("id", id);
    o.Add("old", VariantJson(oldValue)).Add("new", VariantJson(newValue));
    o.Add("element", ElementJson(element));
    Record("property", o);
    return S_OK;
}

// The kind and processing are recorded as plain numbers. Both strings remain the caller's, and a
// null one is recorded as empty text.
HRESULT WINAPI UiaRaiseNotificationEvent(IRawElementProviderSimple* element, NotificationKind kind,
                                         NotificationProcessing processing, BSTR displayString,
                                         BSTR activityId) {
    Object o;
    o.Number("notification_kind", kind).Number("processing", processing);
    o.Add("text", Quoted(displayString)).Add("activity", Quoted(activityId));
    o.Add("element", ElementJson(element));
    Record("notification", o);
    return S_OK;
}

// The runtime id that comes with the change is not recorded; the element's own is, through
// ElementJson.
HRESULT WINAPI UiaRaiseStructureChangedEvent(IRawElementProviderSimple* element,
                                             StructureChangeType type, int*, int) {
    Object o;
    o.Number("change", type).Add("element", ElementJson(element));
    Record("structure", o);
    return S_OK;
}

// Nothing to undo: no export keeps a provider after it returns, as every reference taken while
// reading is released again.
HRESULT WINAPI UiaDisconnectProvider(IRawElementProviderSimple*) {
    return S_OK;
}

HRESULT WINAPI UiaDisconnectAllProviders() {
    return S_OK;
}

}  // extern "C"

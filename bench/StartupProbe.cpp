// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One start-up measurement: spawns a program, waits for its top-level window (found by its
// _NET_WM_NAME) to become viewable and then to be painted whole, reads the process's peak RSS,
// closes the window and waits for the process to end. Prints
// "<ms from spawn to viewable> <VmHWM in kB> <CPU ms until viewable> <ms from spawn to painted>".
//
//   startup_probe [--settle MS] [--timeout MS] [--trace] CAPTION PROGRAM [ARGS...]
//
// The wait is driven by X events, not by polling: SubstructureNotify on the root reports every
// new top-level window (CreateNotify) and every frame the window manager maps; StructureNotify and
// PropertyChange on each new window report its own MapNotify and caption changes. After each map
// the candidate's map state is asked once, so the time stamp is within one round trip of the
// server's map. The first complete paint is seen through the DAMAGE extension: a damage object on
// the window, created as soon as its caption matches (before it is mapped, so before Qt can draw),
// reports each rectangle drawn into it; Qt flushes its first frame as one image of the whole
// window, so the first report covering the whole window is that frame reaching the server.
// --trace prints every map and damage report to stderr. VmHWM is read after the paint and at least
// the settle time after the map. The CPU time (all threads, until viewable) varies less than wall
// time on a loaded machine.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "startup_probe: %s\n", message.c_str());
    std::exit(2);
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

class Display {
  public:
    Display() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) {
            Fail("cannot open the X display (is DISPLAY set?)");
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        netWmName_ = Atom("_NET_WM_NAME");
        utf8String_ = Atom("UTF8_STRING");
        wmProtocols_ = Atom("WM_PROTOCOLS");
        wmDeleteWindow_ = Atom("WM_DELETE_WINDOW");
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0) {
            Fail("the X server has no DAMAGE extension");
        }
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // Announces the version the client speaks; required before any other DAMAGE request.
        Reply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
            connection_,
            xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION,
                                     XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        if (!version) {
            Fail("cannot query the DAMAGE version");
        }
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    xcb_connection_t* Connection() const { return connection_; }
    xcb_window_t Root() const { return root_; }
    xcb_atom_t NetWmName() const { return netWmName_; }
    uint8_t DamageEvent() const { return damageEvent_; }

    // Reports every rectangle drawn into the window from now on.
    void WatchDamage(xcb_window_t window) {
        xcb_damage_create(connection_, xcb_generate_id(connection_), window,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection_);
    }

    void SelectEvents(xcb_window_t window, uint32_t mask) {
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
    }

    // A round trip: everything sent before has been processed by the server.
    void Sync() {
        Reply<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    std::string Caption(xcb_window_t window) {
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, netWmName_, utf8String_, 0, 1024),
            nullptr));
        if (!reply || reply->format != 8) {
            return {};
        }
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           static_cast<size_t>(xcb_get_property_value_length(reply.get())));
    }

    bool Viewable(xcb_window_t window) {
        Reply<xcb_get_window_attributes_reply_t> reply(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // What the window manager's close box sends.
    void RequestClose(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = wmProtocols_;
        message.data.data32[0] = wmDeleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

  private:
    xcb_atom_t Atom(const char* name) {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr));
        if (!reply) {
            Fail(std::string("cannot intern ") + name);
        }
        return reply->atom;
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    xcb_atom_t netWmName_ = 0;
    xcb_atom_t utf8String_ = 0;
    xcb_atom_t wmProtocols_ = 0;
    xcb_atom_t wmDeleteWindow_ = 0;
    uint8_t damageEvent_ = 0;
};

class Watcher {
  public:
    Watcher(Display& display, std::string caption, bool trace)
        : display_(display), caption_(std::move(caption)), trace_(trace) {
        display_.SelectEvents(display_.Root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
        display_.Sync();
    }

    // Blocks until a window with the caption is viewable; nullopt when the deadline passes.
    std::optional<xcb_window_t> WaitViewable(Clock::time_point deadline) {
        Wait(deadline, [this] { return viewable_.has_value(); });
        return viewable_;
    }

    // Blocks until that window has been painted whole; nullopt when the deadline passes.
    std::optional<Clock::time_point> WaitPainted(Clock::time_point deadline) {
        Wait(deadline, [this] { return painted_.has_value(); });
        return painted_;
    }

  private:
    template <typename Done>
    void Wait(Clock::time_point deadline, Done done) {
        xcb_connection_t* connection = display_.Connection();
        while (!done()) {
            if (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
                const std::unique_ptr<xcb_generic_event_t, FreeDeleter> event(raw);
                Handle(*event);
                continue;
            }
            if (xcb_connection_has_error(connection) != 0) {
                Fail("lost the X connection");
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return;
            }
            pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()) + 1);
        }
    }

    void Handle(const xcb_generic_event_t& event) {
        const uint8_t type = event.response_type & 0x7f;
        if (type == display_.DamageEvent()) {
            Damaged(reinterpret_cast<const xcb_damage_notify_event_t&>(event));
            return;
        }
        switch (type) {
            case XCB_CREATE_NOTIFY: {
                const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
                if (created.parent != display_.Root()) {
                    break;
                }
                // Selected before the caption is read, so no later change can slip through; a
                // map that happened before the selection is seen by the check below.
                display_.SelectEvents(created.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                                          XCB_EVENT_MASK_PROPERTY_CHANGE);
                Consider(created.window);
                break;
            }
            case XCB_PROPERTY_NOTIFY: {
                const auto& changed = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                if (changed.atom == display_.NetWmName()) {
                    Consider(changed.window);
                }
                break;
            }
            case XCB_MAP_NOTIFY:
                // The window itself, or a frame the window manager put around it.
                Trace("map 0x%x", reinterpret_cast<const xcb_map_notify_event_t&>(event).window);
                for (const xcb_window_t window : matching_) {
                    CheckViewable(window);
                }
                break;
            default:
                break;
        }
    }

    void Consider(xcb_window_t window) {
        if (matching_.count(window) != 0 || display_.Caption(window) != caption_) {
            return;
        }
        matching_.insert(window);
        display_.WatchDamage(window);
        CheckViewable(window);
    }

    void CheckViewable(xcb_window_t window) {
        if (!viewable_ && display_.Viewable(window)) {
            viewable_ = window;
            Trace("viewable 0x%x", window);
        }
    }

    void Damaged(const xcb_damage_notify_event_t& damage) {
        const xcb_rectangle_t& area = damage.area;
        const xcb_rectangle_t& size = damage.geometry;
        Trace("damage 0x%x %dx%d+%d+%d of %dx%d", damage.drawable, area.width, area.height, area.x,
              area.y, size.width, size.height);
        // Drawing reaches a window only while it is viewable, so this follows the map.
        if (!painted_ && area.x <= 0 && area.y <= 0 && area.x + area.width >= size.width &&
            area.y + area.height >= size.height) {
            painted_ = Clock::now();
        }
    }

    template <typename... Args>
    void Trace(const char* format, Args... args) {
        if (!trace_) {
            return;
        }
        std::fprintf(stderr, "%10.3f ms  ",
                     std::chrono::duration<double, std::milli>(Clock::now() - origin_).count());
        std::fprintf(stderr, format, args...);
        std::fputc('\n', stderr);
    }

    Display& display_;
    std::string caption_;
    bool trace_;
    Clock::time_point origin_ = Clock::now();
    std::set<xcb_window_t> matching_;
    std::optional<xcb_window_t> viewable_;
    std::optional<Clock::time_point> painted_;
};

// CPU time of all the process's threads so far, from the scheduler's nanosecond accounting.
double CpuMilliseconds(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double ns = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu) {
            ns += onCpu;
        }
    }
    return ns / 1e6;
}

long PeakRssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

[[noreturn]] void Abandon(pid_t pid, const char* why) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    Fail(why);
}

// Waits for the child to end; kills it after the deadline. Returns its wait status.
int Reap(pid_t pid, Clock::time_point deadline) {
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            std::fprintf(stderr,
                         "startup_probe: the program did not end after the close request\n");
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return status;
}

int Milliseconds(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        Fail("not a number of milliseconds: " + std::string(text));
    }
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    int settleMs = 300;
    int timeoutMs = 20000;
    bool trace = false;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-'; ++arg) {
        const std::string_view option = argv[arg];
        if (option == "--trace") {
            trace = true;
        } else if (arg + 1 < argc && option == "--settle") {
            settleMs = Milliseconds(argv[++arg]);
        } else if (arg + 1 < argc && option == "--timeout") {
            timeoutMs = Milliseconds(argv[++arg]);
        } else {
            Fail("unknown option " + std::string(option));
        }
    }
    if (argc - arg < 2) {
        std::fprintf(stderr,
                     "usage: startup_probe [--settle MS] [--timeout MS] [--trace] CAPTION PROGRAM "
                     "[ARGS...]\n");
        return 2;
    }

    Display display;
    Watcher watcher(display, argv[arg], trace);

    pid_t pid = 0;
    const Clock::time_point spawned = Clock::now();
    if (const int error =
            posix_spawn(&pid, argv[arg + 1], nullptr, nullptr, argv + arg + 1, environ);
        error != 0) {
        Fail(std::string("cannot start ") + argv[arg + 1] + ": " + std::strerror(error));
    }
    const auto timeout = std::chrono::milliseconds(timeoutMs);

    const std::optional<xcb_window_t> window = watcher.WaitViewable(spawned + timeout);
    const Clock::time_point viewable = Clock::now();
    if (!window) {
        Abandon(pid, "no viewable window with that caption within the timeout");
    }
    const double cpuMs = CpuMilliseconds(pid);
    const std::optional<Clock::time_point> painted = watcher.WaitPainted(viewable + timeout);
    if (!painted) {
        Abandon(pid, "the window was not painted whole within the timeout");
    }

    std::this_thread::sleep_until(viewable + std::chrono::milliseconds(settleMs));
    const long peakKb = PeakRssKb(pid);
    display.RequestClose(*window);
    const int status = Reap(pid, Clock::now() + timeout);

    const auto sinceSpawn = [spawned](Clock::time_point then) {
        return std::chrono::duration<double, std::milli>(then - spawned).count();
    };
    std::printf("%.3f %ld %.3f %.3f\n", sinceSpawn(viewable), peakKb, cpuMs, sinceSpawn(*painted));
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_probe: the program did not exit cleanly\n");
        return 1;
    }
    return 0;
}

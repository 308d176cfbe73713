// One start-up measurement: spawns a program, waits for its top-level window (found by its
// _NET_WM_NAME) to become viewable, reads the process's peak RSS, closes the window and waits for
// the process to end. Prints "<ms from spawn to viewable> <VmHWM in kB> <CPU ms until viewable>".
//
//   startup_probe [--settle MS] [--timeout MS] CAPTION PROGRAM [ARGS...]
//
// The wait is driven by X events, not by polling: SubstructureNotify on the root reports every
// new top-level window (CreateNotify) and every frame the window manager maps; StructureNotify and
// PropertyChange on each new window report its own MapNotify and caption changes. After each map
// the candidate's map state is asked once, so the time stamp is within one round trip of the
// server's map. VmHWM is read after a settle time so that the first paint is included. The CPU
// time (all threads, until viewable) varies less than wall time on a loaded machine.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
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
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    xcb_connection_t* Connection() const { return connection_; }
    xcb_window_t Root() const { return root_; }
    xcb_atom_t NetWmName() const { return netWmName_; }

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
};

class Watcher {
  public:
    Watcher(Display& display, std::string caption)
        : display_(display), caption_(std::move(caption)) {
        display_.SelectEvents(display_.Root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
        display_.Sync();
    }

    // Blocks until a window with the caption is viewable; nullopt when the deadline passes.
    std::optional<xcb_window_t> WaitViewable(Clock::time_point deadline) {
        xcb_connection_t* connection = display_.Connection();
        for (;;) {
            while (xcb_generic_event_t* raw = xcb_poll_for_event(connection)) {
                const std::unique_ptr<xcb_generic_event_t, FreeDeleter> event(raw);
                if (const auto found = Handle(*event)) {
                    return found;
                }
            }
            if (xcb_connection_has_error(connection) != 0) {
                Fail("lost the X connection");
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return std::nullopt;
            }
            pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()) + 1);
        }
    }

  private:
    std::optional<xcb_window_t> Handle(const xcb_generic_event_t& event) {
        switch (event.response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: {
                const auto& created = reinterpret_cast<const xcb_create_notify_event_t&>(event);
                if (created.parent != display_.Root()) {
                    break;
                }
                // Selected before the caption is read, so no later change can slip through; a
                // map that happened before the selection is seen by the check below.
                display_.SelectEvents(created.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                                          XCB_EVENT_MASK_PROPERTY_CHANGE);
                return Consider(created.window);
            }
            case XCB_PROPERTY_NOTIFY: {
                const auto& changed = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                if (changed.atom == display_.NetWmName()) {
                    return Consider(changed.window);
                }
                break;
            }
            case XCB_MAP_NOTIFY:
                // The window itself, or a frame the window manager put around it.
                for (const xcb_window_t window : matching_) {
                    if (display_.Viewable(window)) {
                        return window;
                    }
                }
                break;
            default:
                break;
        }
        return std::nullopt;
    }

    std::optional<xcb_window_t> Consider(xcb_window_t window) {
        if (display_.Caption(window) != caption_) {
            return std::nullopt;
        }
        matching_.insert(window);
        if (display_.Viewable(window)) {
            return window;
        }
        return std::nullopt;
    }

    Display& display_;
    std::string caption_;
    std::set<xcb_window_t> matching_;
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
    int arg = 1;
    for (; arg + 1 < argc && argv[arg][0] == '-'; arg += 2) {
        const std::string_view option = argv[arg];
        if (option == "--settle") {
            settleMs = Milliseconds(argv[arg + 1]);
        } else if (option == "--timeout") {
            timeoutMs = Milliseconds(argv[arg + 1]);
        } else {
            Fail("unknown option " + std::string(option));
        }
    }
    if (argc - arg < 2) {
        std::fprintf(
            stderr,
            "usage: startup_probe [--settle MS] [--timeout MS] CAPTION PROGRAM [ARGS...]\n");
        return 2;
    }

    Display display;
    Watcher watcher(display, argv[arg]);

    pid_t pid = 0;
    const Clock::time_point spawned = Clock::now();
    if (const int error =
            posix_spawn(&pid, argv[arg + 1], nullptr, nullptr, argv + arg + 1, environ);
        error != 0) {
        Fail(std::string("cannot start ") + argv[arg + 1] + ": " + std::strerror(error));
    }

    const std::optional<xcb_window_t> window =
        watcher.WaitViewable(spawned + std::chrono::milliseconds(timeoutMs));
    const Clock::time_point viewable = Clock::now();
    if (!window) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        Fail("no viewable window with that caption within the timeout");
    }
    const double cpuMs = CpuMilliseconds(pid);

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long peakKb = PeakRssKb(pid);
    display.RequestClose(*window);
    const int status = Reap(pid, Clock::now() + std::chrono::milliseconds(timeoutMs));

    const double ms = std::chrono::duration<double, std::milli>(viewable - spawned).count();
    std::printf("%.3f %ld %.3f\n", ms, peakKb, cpuMs);
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_probe: the program did not exit cleanly\n");
        return 1;
    }
    return 0;
}

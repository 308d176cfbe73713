# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A running program as a screen reader meets it: through the AT-SPI accessibility bus alone.

Meant to run inside `with-x-session dbus-run-session -- ...`, on Debian's own python3
(python3-pyatspi lives there). `enable_accessibility()` does what a desktop does when a screen
reader is turned on, so it must come before the program starts and before pyatspi is imported.
"""

import os

import gi

import testkit
from testkit import DriverError

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402


# How long a program may take to answer one call, and the default for waiting on a condition.
# libatspi's own limit is 800 ms once a program has run 15 s: a loaded machine (a parallel test
# run on two cores) stalls a program longer than that, and the call then fails, or an interface
# query quietly answers "none". A program that stays silent longer than this has hung.
CALL_TIMEOUT_MS = 20_000
WAIT_TIMEOUT = 20.0


def enable_accessibility() -> None:
    """Sets org.a11y.Status.IsEnabled on the session bus, which starts the accessibility bus
    (at-spi-bus-launcher) by D-Bus activation and tells toolkits to expose their trees; gives
    every call CALL_TIMEOUT_MS, from the program's start on."""
    Atspi.set_timeout(CALL_TIMEOUT_MS, -1)
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)


def pump() -> None:
    """Delivers the events that have arrived to the registered listeners."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what: str, probe, timeout: float = WAIT_TIMEOUT, step: float = 0.01):
    """testkit.wait_for with the events that have arrived delivered before each probe."""
    return testkit.wait_for(what, lambda: pump() or probe(), timeout, step)


def role(acc) -> Atspi.Role:
    """A role as the enum: its name differs between at-spi releases ("push button" in 2.46,
    "button" in 2.56)."""
    return acc.get_role()


def children(acc) -> list:
    """The children of acc, less any that closes while they are listed; raises GLib.Error when
    acc itself has gone."""
    found = []
    for i in range(acc.get_child_count()):
        try:
            child = acc.get_child_at_index(i)
        except GLib.Error:
            continue  # closed between counting and asking
        if child:
            found.append(child)
    return found


def descendants(acc) -> list:
    found = []
    for child in children(acc):
        found.append(child)
        found.extend(descendants(child))
    return found


def text(acc) -> str:
    iface = acc.get_text_iface()
    if iface is None:
        # libatspi answers "none" for a call that timed out too.
        raise DriverError(f"{acc.get_role_name()} {acc.get_name()!r} has no Text interface (or "
                          f"did not answer within {CALL_TIMEOUT_MS / 1000:g} s)")
    # Through the class: PyGObject 3.50 no longer binds the interface object's own methods.
    return Atspi.Text.get_text(acc, 0, -1)


def states(acc) -> set[str]:
    return {Atspi.StateType(s).value_nick for s in acc.get_state_set().get_states()}


def press(acc) -> None:
    """Runs the control's press action, as a screen reader's "activate" does."""
    action = acc.get_action_iface()
    names = ([Atspi.Action.get_action_name(acc, i) for i in range(Atspi.Action.get_n_actions(acc))]
             if action else [])
    for i, name in enumerate(names):
        if name.lower() in ("press", "click"):
            if not Atspi.Action.do_action(acc, i):
                raise DriverError(f"the press action of {acc.get_name()!r} failed")
            return
    raise DriverError(f"{acc.get_role_name()} {acc.get_name()!r} has no press action "
                      f"(only {names})")


class EventLog:
    """Events of the kinds given, as (type, source, detail1, any_data) in arrival order."""

    def __init__(self, *kinds: str):
        self.events: list[tuple[str, object, int, object]] = []
        self._listener = Atspi.EventListener.new(self._record)
        for kind in kinds:
            self._listener.register(kind)

    def _record(self, event) -> None:
        self.events.append((event.type, event.source, event.detail1, event.any_data))

    def clear(self) -> None:
        pump()
        self.events.clear()

    def of(self, source, kind: str) -> list[tuple[int, object]]:
        return [(d1, data) for t, s, d1, data in self.events if s == source and t.startswith(kind)]


class AccessibleProgram:
    """A program started with the accessibility bus on, and its application in the tree."""

    def __init__(self, binary: str, timeout: float = 30.0):
        self.name = os.path.basename(binary)
        # Only the bus's IsEnabled, as under a desktop with a screen reader: no override.
        self.process = testkit.start([binary], unset=("QT_LINUX_ACCESSIBILITY_ALWAYS_ON",))
        try:
            self.app = wait_for(f"{self.name} on the accessibility bus", self._find_app, timeout,
                                step=0.05)
            # Read every property afresh: a cached one could hide what the program shows now.
            self.app.set_cache_mask(Atspi.Cache.NONE)
        except BaseException:
            self.kill()
            raise

    def _find_app(self):
        if self.process.poll() is not None:
            raise DriverError(f"{self.name} ended with status {self.process.returncode}")
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.process.pid and app.get_child_count() > 0:
                    return app
            except GLib.Error:
                continue  # an application that went away meanwhile
        return None

    def windows(self, kind: Atspi.Role) -> list:
        """The application's top-level windows of a role; one that closes meanwhile is left out."""
        found = []
        for window in children(self.app):
            try:
                if role(window) == kind:
                    found.append(window)
            except GLib.Error:
                continue
        return found

    def kill(self) -> None:
        testkit.stop(self.process)

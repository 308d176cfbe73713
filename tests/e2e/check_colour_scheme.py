# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A drill program under a dark colour scheme: every text must stay readable.

    with-x-session python3 check_colour_scheme.py kde|gnome BINARY [GTK_THEME_PLUGIN]

kde: a HOME whose kdeglobals holds a dark scheme, read by Qt's own KDE theme.
gnome: Adwaita's dark variant through Qt's GTK theme plugin (the path given); the
check is skipped (status 77) where that plugin is not installed.

On the window's white, the instruction, the labels, the group captions and the
three boxes' texts must be dark; the answer box's verdict colour must stay
exact; the window keeps one light palette whatever the scheme: every key and
button light with dark text, the group boxes' frame lines mid grey, never
near-black. The missing-answer message box, which takes the scheme's colours,
must show its text in a clear contrast to its own background. One line per
check; exits 1 when any failed, leaving BINARY-NAME-SCHEME-failure.png in the
working directory.
"""

import os
import sys
import tempfile

import xdrive
import xtest_input
from testkit import Checks, DriverError, wait_for
from drill_window import DARK, LIGHT_RED, WHITE, DrillWindow, commonest, luminance
from form_file import CONTROLS, KINDS
from xdrive import Rect

# The scheme's colours of every role: light text on a dark grey.
_KDEGLOBALS = "".join(f"[Colors:{group}]\nBackgroundNormal=49,54,59\n"
                      f"ForegroundNormal=239,240,241\n\n" for group in ("Window", "View", "Button"))

_BOXES = ("ST_zn", "ST_ot", "ST_pr")
_BUTTONS = tuple(name for name, kind in KINDS.items() if kind == "QPushButton")
_GROUP_BOXES = tuple(name for name, kind in KINDS.items() if kind == "TGroupBox")


def _texts_on_white() -> dict[str, Rect]:
    """Where the form draws texts on the window's white, in client coordinates: each label
    from its place to just before the first control to its right (a label runs under the box
    beside it), and the first letters of each group box's title, which the style sets into the
    frame line 14 pixels in."""
    texts = {}
    for name, r in CONTROLS.items():
        if KINDS[name] == "QLabel":
            right = min([c.x for c in CONTROLS.values()
                         if c.x > r.x and c.y < r.y + r.height and r.y < c.y + c.height],
                        default=r.x + r.width)
            texts[f"{name}'s text"] = Rect(r.x, r.y, min(r.width, right - 5 - r.x), r.height)
    for name in _GROUP_BOXES:
        r = CONTROLS[name]
        texts[f"{name}'s title"] = Rect(r.x + 14, r.y, 50, 16)
    return texts


# A caption or box text in a 16 to 32 pixel font has far more text pixels.
_MIN_TEXT_PIXELS = 20
# Message box text must differ this much in luminance from the box's own fill.
_MIN_CONTRAST = 100
# The light palette's button faces are lighter than this, a dark scheme's far darker.
_LIGHT = 200
# A key's caption has at least this many text pixels: the bold comma has a dozen.
_MIN_KEY_TEXT_PIXELS = 8


def _contrast(image: xdrive.Image, r: Rect) -> tuple[tuple[int, int, int], int]:
    """The fill of r and how many of its pixels differ from it by _MIN_CONTRAST or more."""
    fill = commonest(image, r)
    return fill, sum(1 for p in image.pixels(r)
                     if abs(luminance(p) - luminance(fill)) >= _MIN_CONTRAST)


def scheme_environment(scheme: str, home: str, plugin: str | None) -> dict[str, str] | None:
    env = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")}
    if scheme == "kde":
        os.makedirs(env["XDG_CONFIG_HOME"])
        with open(os.path.join(env["XDG_CONFIG_HOME"], "kdeglobals"), "w") as f:
            f.write(_KDEGLOBALS)
        return {**env, "XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5"}
    if not plugin or not os.path.exists(plugin):
        print(f"skipped: Qt's GTK theme plugin is not installed ({plugin or 'no path given'}; "
              "Debian package qt6-gtk-platformtheme)")
        return None
    return {**env, "XDG_CURRENT_DESKTOP": "GNOME", "QT_QPA_PLATFORMTHEME": "gtk3",
            "GTK_THEME": "Adwaita:dark"}


def check_texts(checks: Checks, drill: DrillWindow, image: xdrive.Image) -> None:
    for what, r in _texts_on_white().items():
        fill = commonest(image, r)
        dark = sum(1 for p in image.pixels(r) if luminance(p) < DARK)
        checks.expect(f"{what} is dark on white", fill == WHITE and dark >= _MIN_TEXT_PIXELS,
                      f"fill {fill}, {dark} pixels darker than {DARK}")
    for box in _BOXES:
        fill, dark = drill.background(box, image), drill.dark_pixels(box, image)
        checks.expect(f"{box}'s text is dark", dark >= _MIN_TEXT_PIXELS,
                      f"fill {fill}, {dark} dark pixels")

def check_light_controls(checks: Checks, image: xdrive.Image) -> None:
    """The light palette on the whole window: light buttons with dark text, group frames drawn
    in mid greys."""
    for button in _BUTTONS:
        # The median, not the commonest colour: the face may be a gradient, a colour a row.
        shades = sorted(map(luminance, image.pixels(CONTROLS[button].inset(3))))
        face = shades[len(shades) // 2]
        dark = sum(1 for shade in shades if shade < DARK)
        checks.expect(f"{button} is light with dark text",
                      face >= _LIGHT and dark >= _MIN_KEY_TEXT_PIXELS,
                      f"face of luminance {face}, {dark} pixels darker than {DARK}")
    for name in _GROUP_BOXES:
        g = CONTROLS[name]
        # The left and bottom edges, clear of the title and of the controls inside.
        edges = [Rect(g.x, g.y + 20, 3, g.height - 25),
                 Rect(g.x + 5, g.y + g.height - 3, g.width - 10, 3)]
        line = [p for r in edges for p in image.pixels(r) if p != WHITE]
        darkest = min(map(luminance, line), default=None)
        # Its shade is a mid grey, never as dark as text, as a dark scheme's shadow colour is.
        checks.expect(f"{name}'s frame line is a mid grey, not near-black",
                      darkest is not None and darkest >= DARK,
                      f"{len(line)} frame pixels, the darkest of luminance {darkest}")


def check_message_box(checks: Checks, drill: DrillWindow) -> None:
    """The missing-answer message box, which takes the scheme's colours: its text must stand
    out from its fill."""
    drill.click("B1")  # a new task, the answer empty
    drill.click("SpeedButton1")
    box = xdrive.Window.beside(drill.process, drill.window, "the missing-answer message box", 20)

    def measure():
        r = box.client_rect()
        return _contrast(xdrive.capture().shifted(r.x, r.y), Rect(0, 0, r.width, r.height))
    try:  # the first paint may come a little after the window manager has framed the box
        wait_for("the message box's text", lambda: measure()[1] >= _MIN_TEXT_PIXELS,
                 drill.timeout)
    except DriverError:
        pass
    fill, text = measure()
    checks.expect("the message box's text stands out from its fill", text >= _MIN_TEXT_PIXELS,
                  f"fill {fill}, {text} pixels differing by {_MIN_CONTRAST} or more")
    xtest_input.key("Return")


def main() -> int:
    scheme, binary = sys.argv[1], sys.argv[2]
    plugin = sys.argv[3] if len(sys.argv) > 3 else None
    name = os.path.basename(binary)
    with tempfile.TemporaryDirectory() as home:
        env = scheme_environment(scheme, home, plugin)
        if env is None:
            return 77
        os.environ.update(env)
        checks = Checks()
        drill = DrillWindow(binary)
        try:
            # A task, a wrong answer (no task has 0) and its check: every box holds a text.
            # Only the colour is waited for: without dark text the boxes' text masks are empty.
            drill.wait_for_first_paint()
            drill.click("o0")
            drill.click("SpeedButton1")
            try:
                drill.wait_for_colour("ST_ot", (LIGHT_RED,))
            except DriverError:
                pass
            image = drill.capture()
            fill = drill.background("ST_ot", image)
            checks.expect(f"the wrong answer's box is exactly {LIGHT_RED}", fill == LIGHT_RED,
                          f"it is {fill}")
            # The pointer off the window, so that no button shows it hovering.
            xtest_input.move(0, 0)
            drill.wait_until_settled()
            image = drill.capture()
            check_texts(checks, drill, image)
            check_light_controls(checks, image)
            check_message_box(checks, drill)
        except DriverError as e:
            checks.expect("the window answers the X tools", False, str(e))
        finally:
            if checks.failed:
                shot = os.path.abspath(f"{name}-{scheme}-failure.png")
                xdrive.save_png(shot, drill.window.frame_rect())
                print(f"window at the failure: {shot}")
            drill.kill()
    return checks.summary(f"{name} under a dark {scheme} scheme")


if __name__ == "__main__":
    sys.exit(main())

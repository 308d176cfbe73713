# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader's session for one test: speech-dispatcher with espeak-ng and Orca itself, its
speech and its braille line read from its debug log.

Meant to run inside `with-x-session dbus-run-session -- ...`. Everything lives in a private
directory: speech-dispatcher's configuration and socket, Orca's preferences and its debug log.
Nothing needs a sound card: espeak-ng synthesises every utterance and the sound is discarded.
"""

import datetime
import json
import os
import re
import shutil
import subprocess
import tempfile

from atspi_drive import enable_accessibility
from testkit import LOCALE, DriverError, wait_for

# Generous for a loaded machine: start-up of the speech server and of Orca, a line in the log.
START_TIMEOUT = 60.0

_MODULE = "espeak-ng-silent"
# speech-dispatcher's generic module: espeak-ng reads the text on stdin and writes the sound to
# stdout, which goes nowhere. $DATA is the utterance, already quoted for the shell.
_MODULE_CONF = r"""
GenericExecuteSynth "printf %s \'$DATA\' | espeak-ng -v $VOICE -s $RATE -p $PITCH --stdin --stdout >/dev/null"
GenericCmdDependency "espeak-ng"
GenericLanguage "ru" "ru" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "ru" "MALE1" "ru"
AddVoice "en" "MALE1" "en"
DefaultVoice "ru"
GenericRateAdd 175
GenericRateMultiply 100
GenericPitchAdd 50
GenericPitchMultiply 50
"""
_SERVER_CONF = f"""
AddModule "{_MODULE}" "sd_generic" "{_MODULE}.conf"
DefaultModule "{_MODULE}"
DefaultLanguage "ru"
AudioOutputMethod "libao"
"""
# Orca's preferences: speech and braille as Orca's defaults have them, no key echo, so that the
# log holds what the program makes Orca say and Orca's own words about the keys pressed stay out.
# Orca fills its braille line and logs it ("BRAILLE LINE") whether a display is connected or not;
# none is (brltty is not needed for the line's text).
_ORCA_SETTINGS = {
    "enableKeyEcho": False, "enableEchoByCharacter": False, "enableEchoByWord": False,
    "enableEchoBySentence": False, "enableBraille": True, "enableBrailleMonitor": False,
    "enableSpeech": True, "speechServerFactory": "orca.speechdispatcherfactory",
    "profile": ["Default", "default"],
}

_RUN_ORCA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run_orca.py")
# "12:00:00.000000 - SPEECH OUTPUT: 'text'" and, for some, the voice's settings after it (from
# Orca 48 on with a space before them);
# "12:00:00.000000 - BRAILLE LINE:  'text'", the whole line (the display shows a part of it).
_LINE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - (SPEECH OUTPUT|BRAILLE LINE): +'(.*)'"
                   r"(?: ?\{.*\})?$", re.MULTILINE)
SPEECH, BRAILLE = "SPEECH OUTPUT", "BRAILLE LINE"
# Orca 48 keeps the texts it has generated for an object and forgets them all every 2 s, saying so.
_CACHE_CLEARED = re.compile(r"^[\d:.]+ - GENERATOR: Clearing cache\.$", re.MULTILINE)


def orca_version() -> int:
    """The major version of Debian's Orca, as its own module states it ("43.1", "48.1")."""
    from orca import orca_platform
    return int(orca_platform.version.split(".")[0])


def time_of_day() -> float:
    """Now, in local seconds since midnight: the clock of Orca's log lines."""
    now = datetime.datetime.now()
    return now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6


def seconds_between(earlier: float, later: float) -> float:
    """later - earlier for two times of day, across midnight too."""
    return (later - earlier) % 86400


class OrcaLog:
    """Orca's debug log, read as it grows: the utterances in the order Orca sent them to the
    speech server and the braille lines in the order Orca showed them, each with the time of day
    Orca logged it. A mark is where both stood."""

    def __init__(self, path: str):
        self.path = path
        self._read = 0
        self.lines: dict[str, list[tuple[float, str]]] = {SPEECH: [], BRAILLE: []}
        self.cache_clearings = 0

    def poll(self) -> None:
        try:
            with open(self.path, "rb") as log:
                log.seek(self._read)
                chunk = log.read()
        except FileNotFoundError:
            return
        # Only whole lines: Orca may be writing the last one.
        whole = chunk[:chunk.rfind(b"\n") + 1]
        self._read += len(whole)
        lines = whole.decode("utf-8", errors="replace")
        for h, m, sec, kind, text in _LINE.findall(lines):
            self.lines[kind].append((int(h) * 3600 + int(m) * 60 + float(sec), text))
        self.cache_clearings += len(_CACHE_CLEARED.findall(lines))

    def mark(self) -> dict[str, int]:
        self.poll()
        return {kind: len(lines) for kind, lines in self.lines.items()}

    def since(self, mark: dict[str, int] | None, kind: str = SPEECH) -> list[tuple[float, str]]:
        self.poll()
        return self.lines[kind][mark[kind] if mark else 0:]

    def wait(self, what: str, probe, mark: dict[str, int], timeout: float, step: float = 0.005,
             kind: str = SPEECH):
        """The first truthy probe(lines of `kind` since mark); raises DriverError after
        timeout s."""
        try:
            return wait_for(what, lambda: probe(self.since(mark, kind)), timeout, step)
        except DriverError as e:
            got = [text for _, text in self.since(mark, kind)]
            raise DriverError(f"{e}; Orca's {kind} since: {got}") from None


class SpeechSession:
    """speech-dispatcher and Orca started for one test, stopped by close()."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="speech-session.")
        self.processes: list[subprocess.Popen] = []
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    def _start(self) -> None:
        conf = os.path.join(self.dir, "speechd")
        os.makedirs(os.path.join(conf, "modules"))
        with open(os.path.join(conf, "speechd.conf"), "w", encoding="utf-8") as f:
            f.write(_SERVER_CONF)
        with open(os.path.join(conf, "modules", f"{_MODULE}.conf"), "w", encoding="utf-8") as f:
            f.write(_MODULE_CONF)
        # The module opens a sound device at start though it plays nothing: libao's null one.
        with open(os.path.join(self.dir, ".libao"), "w", encoding="utf-8") as f:
            f.write("default_driver=null\n")
        socket = os.path.join(self.dir, "speechd.sock")
        env = dict(os.environ, HOME=self.dir, XDG_CONFIG_HOME=os.path.join(self.dir, "config"),
                   XDG_DATA_HOME=os.path.join(self.dir, "data"),
                   XDG_CACHE_HOME=os.path.join(self.dir, "cache"),
                   SPEECHD_ADDRESS=f"unix_socket:{socket}", LC_ALL=LOCALE,
                   LANG=LOCALE, LANGUAGE="ru")
        self.env = env
        self._spawn("speech-dispatcher", ["speech-dispatcher", "--run-single", "--config-dir", conf,
                     "--communication-method", "unix_socket", "--socket-path", socket,
                     "--timeout", "0", "--log-dir", self.dir], env)
        self._until("speech-dispatcher's socket", lambda: os.path.exists(socket))

        enable_accessibility()
        prefs = os.path.join(self.dir, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as f:
            json.dump({"general": _ORCA_SETTINGS, "keybindings": {}, "pronunciations": {},
                       "profiles": {"default": _ORCA_SETTINGS}}, f)
        self.log = OrcaLog(os.path.join(self.dir, "orca-debug.out"))
        # Unbuffered, or the log is lost when Orca is stopped.
        # Not --replace: that ends every Orca of this user, those of parallel tests too.
        self._spawn("orca", ["/usr/bin/python3", "-B", _RUN_ORCA, self.log.path, "--user-prefs",
                             prefs], dict(env, PYTHONUNBUFFERED="1"))
        # Orca has met the desktop once it has said that it is running.
        self._until("Orca's start", lambda: self.log.mark()[SPEECH] > 0)

    def _spawn(self, name: str, argv: list[str], env: dict) -> None:
        with open(os.path.join(self.dir, name + ".out"), "wb") as out:
            process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                       stderr=subprocess.STDOUT)
        process.name = name
        self.processes.append(process)

    def _output(self, process: subprocess.Popen) -> str:
        with open(os.path.join(self.dir, process.name + ".out"), encoding="utf-8",
                  errors="replace") as out:
            return out.read()[-2000:]

    def _until(self, what: str, probe) -> None:
        def ready():
            for process in self.processes:
                if process.poll() is not None:
                    raise DriverError(f"{process.name} ended with status "
                                      f"{process.returncode} before {what}: "
                                      f"{self._output(process)}")
            return probe()
        wait_for(what, ready, START_TIMEOUT, step=0.02)

    def close(self, keep_log: str | None = None) -> None:
        """Stops Orca and the speech server; keeps Orca's debug log as keep_log if given."""
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        log = os.path.join(self.dir, "orca-debug.out")
        if keep_log and os.path.exists(log):
            shutil.copyfile(log, keep_log)
        shutil.rmtree(self.dir, ignore_errors=True)

# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Numbers as a pupil hears them: Russian number words read back into the digits the window
shows, and espeak-ng's own phonemes of what Orca sends it.

The window speaks "0,37" as "ноль целых тридцать семь сотых" (espeak-ng alone would read the
digits as tenths). Reading the words back, with Russian agreement enforced, is the check that
they name the shown number; the phonemes are what the pupil hears of them.
"""

import subprocess

_UNITS = ["ноль", "один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"]
_FEMININE = {"одна": 1, "две": 2}
_TEENS = ["десять", "одиннадцать", "двенадцать", "тринадцать", "четырнадцать", "пятнадцать",
          "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"]
_TENS = {w: 10 * i for i, w in enumerate(["", "", "двадцать", "тридцать", "сорок", "пятьдесят",
                                          "шестьдесят", "семьдесят", "восемьдесят",
                                          "девяносто"]) if w}
_HUNDREDS = {w: 100 * i for i, w in enumerate(["", "сто", "двести", "триста", "четыреста",
                                               "пятьсот", "шестьсот", "семьсот", "восемьсот",
                                               "девятьсот"]) if w}
# The fraction's name by its digit count, as (one, other): "одна сотая", "пять сотых".
_FRACTIONS = {1: ("десятая", "десятых"), 2: ("сотая", "сотых"), 3: ("тысячная", "тысячных"),
              4: ("десятитысячная", "десятитысячных"), 5: ("стотысячная", "стотысячных"),
              6: ("миллионная", "миллионных")}
_SCALES = {"тысяча": (1000, "one"), "тысячи": (1000, "few"), "тысяч": (1000, "many"),
           "миллион": (10**6, "one"), "миллиона": (10**6, "few"), "миллионов": (10**6, "many")}
COMMA = "запятая"


class NotANumber(ValueError):
    pass


def form(n: int) -> str:
    """Which form a Russian noun takes after n: one (21), few (22-24) or many (25, 11-14)."""
    if 11 <= n % 100 <= 14:
        return "many"
    return {1: "one", 2: "few", 3: "few", 4: "few"}.get(n % 10, "many")


def _below_thousand(words: list[str], feminine: bool) -> tuple[int, list[str]]:
    """A number below 1000 from the front of words, and the words after it."""
    value, rest = 0, list(words)
    if rest and rest[0] in _HUNDREDS:
        value += _HUNDREDS[rest.pop(0)]
    if rest and rest[0] in _TEENS:
        return value + 10 + _TEENS.index(rest.pop(0)), rest
    if rest and rest[0] in _TENS:
        value += _TENS[rest.pop(0)]
    if rest and (rest[0] in _UNITS[1:] or rest[0] in _FEMININE):
        word = rest.pop(0)
        if word in _FEMININE or word in ("один", "два"):
            if (word in _FEMININE) != feminine:
                raise NotANumber(f"{word!r} does not agree")
        value += _FEMININE.get(word) or _UNITS.index(word)
    return value, rest


def _cardinal(words: list[str], feminine: bool) -> int:
    """The number all of words name."""
    if words == ["ноль"]:
        return 0
    total, rest = 0, list(words)
    for scale, gender in ((10**6, False), (1000, True)):
        at = next((i for i, w in enumerate(rest) if _SCALES.get(w, (0,))[0] == scale), None)
        if at is None:
            continue
        part, after = _below_thousand(rest[:at], gender)
        if after or not part or _SCALES[rest[at]][1] != form(part):
            raise NotANumber(f"{rest[:at + 1]} is no count of {scale}")
        total, rest = total + part * scale, rest[at + 1:]
    part, after = _below_thousand(rest, feminine)
    if after or (total == 0 and part == 0):
        raise NotANumber(f"{words} is no number")
    return total + part


def shown_number(heard: str) -> str:
    """The digits a heard number names, with a comma as the separator ("0,37"); NotANumber when
    the words are no number or break Russian agreement."""
    words = heard.split()
    if not words:
        raise NotANumber("nothing heard")
    if len(words) > 1 and all(w in _UNITS or w == COMMA for w in words) \
            and not (len(words) == 2 and words[1] == COMMA):
        # Digit by digit: what was keyed, past what words serve.
        return "".join("," if w == COMMA else str(_UNITS.index(w)) for w in words)
    marker = next((i for i, w in enumerate(words) if w in ("целая", "целых")), None)
    if marker is None:
        if words[-1] == COMMA:
            return f"{_cardinal(words[:-1], feminine=False)},"
        return str(_cardinal(words, feminine=False))
    whole = _cardinal(words[:marker], feminine=True)
    if words[marker] != ("целая" if form(whole) == "one" else "целых"):
        raise NotANumber(f"{words[marker]!r} after {whole}")
    name = words[-1]
    digits = next((d for d, names in _FRACTIONS.items() if name in names), None)
    if digits is None:
        raise NotANumber(f"{heard!r} names no fraction")
    numerator = _cardinal(words[marker + 1:-1], feminine=True)
    if numerator >= 10**digits or name != _FRACTIONS[digits][form(numerator) != "one"]:
        raise NotANumber(f"{name!r} after {numerator}")
    return f"{whole},{numerator:0{digits}d}"


def phonemes(text: str) -> str:
    """espeak-ng's Russian phonemes of text: what the pupil hears of it."""
    return subprocess.run(["espeak-ng", "-v", "ru", "-q", "-x", text], capture_output=True,
                          text=True, check=True).stdout.strip()

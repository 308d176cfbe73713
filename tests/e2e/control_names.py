# SPDX-FileCopyrightText: 2026 The drill developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The drill window's controls as screen readers name them, on Linux (AT-SPI) and Windows (UI
Automation) alike: the keypad, the buttons, the boxes, the verdicts and the instruction."""

DIGITS = [str(d) for d in range(10)]
COMMA, BACKSPACE = "запятая", "стереть последний знак"
NEW_TASK, CHECK, EXIT = "новое задание", "проверка", "выход"
CORRECT, WRONG = "верно", "неверно"
INSTRUCTION = {"percent-to-decimal": "Запишите в виде десятичной дроби",
               "decimal-to-percent": "Запишите в процентах"}


def box_names(direction: str) -> tuple[str, str, str]:
    """The accessible names of the value, answer and result boxes; those on the percentage side
    say so."""
    percent = " в процентах"
    value_unit = percent if direction == "percent-to-decimal" else ""
    answer_unit = percent if direction == "decimal-to-percent" else ""
    return "значение" + value_unit, "ответ" + answer_unit, "правильный ответ" + answer_unit

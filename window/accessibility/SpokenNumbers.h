// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// A number as the window shows it, in the Russian words a pupil should hear: espeak-ng reads
// "0,37" digit by digit as tenths ("ноль и три семь десятых"), which in a drill about decimal
// fractions teaches the wrong number. Plain C++, UTF-8.
//
//   "37"    -> "тридцать семь"
//   "0,37"  -> "ноль целых тридцать семь сотых"   (a comma or a full stop as the separator)
//   "1,5"   -> "одна целая пять десятых"
//   "0,"    -> "ноль запятая"                      (an answer being keyed: the comma is heard)
//   "007", more than nine whole or six fraction digits
//           -> digit by digit, "ноль ноль семь": what was keyed, where words would hide it or
//              run too long to follow; past twenty characters the rest is counted,
//              "… и ещё сто тридцать два знака"
//
// Text that is not digits with at most one separator after them comes back unchanged (past twenty
// characters, only the start is looked at).
std::string SpokenNumber(std::string_view shown);

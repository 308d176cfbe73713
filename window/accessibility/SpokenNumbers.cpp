// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpokenNumbers.h"

#include <algorithm>
#include <cstdint>

namespace {

// Turns a number as the window shows it into Russian words. SpokenNumber sorts the text into three
// cases: what is not a plain number comes back unchanged, what is too long or has leading zeros is
// read character by character, and the rest is said as a cardinal or as a whole with a named
// fraction. Cardinal splits the value into millions, thousands and the rest, and FormOf chooses
// the noun form for each count. The helpers add to one string through Append, which puts in the
// spaces.
enum class Gender { masculine, feminine };

// The three forms a Russian noun takes after a number: 1, 21 ...; 2-4, 22-24 ...; the rest.
enum class Form { one, few, many };

// Indexed by the digit itself, so the order matters; one and two stand here in the masculine.
constexpr std::string_view kUnits[] = {"ноль", "один",  "два",  "три",    "четыре",
                                       "пять", "шесть", "семь", "восемь", "девять"};
constexpr std::string_view kTeens[] = {"десять",       "одиннадцать", "двенадцать",  "тринадцать",
                                       "четырнадцать", "пятнадцать",  "шестнадцать", "семнадцать",
                                       "восемнадцать", "девятнадцать"};
// Indexed by the tens digit. The first two entries only keep the places, since numbers below 20
// never look here.
constexpr std::string_view kTens[] = {
    "",          "",           "двадцать",  "тридцать",    "сорок",
    "пятьдесят", "шестьдесят", "семьдесят", "восемьдесят", "девяносто"};
constexpr std::string_view kHundreds[] = {"",          "сто",      "двести",   "триста",
                                          "четыреста", "пятьсот",  "шестьсот", "семьсот",
                                          "восемьсот", "девятьсот"};

// The parts of a whole and of a fraction are feminine ("одна целая", "две сотых"); so are
// thousands. Indexed by the number of fraction digits, one form for one and one for the rest.
constexpr std::string_view kFractionOne[] = {
    "", "десятая", "сотая", "тысячная", "десятитысячная", "стотысячная", "миллионная"};
constexpr std::string_view kFractionOther[] = {
    "", "десятых", "сотых", "тысячных", "десятитысячных", "стотысячных", "миллионных"};
// Nine digits keep a whole below 1'000'000'000, from where Cardinal gives figures instead of
// words.
constexpr std::size_t kMostWholeDigits = 9;
// Past these, an answer is heard by its start and its length: a keyed answer has no limit, and
// each key has it said again.
constexpr std::size_t kMostNamedCharacters = 20;
// The empty entry at index 0 is not counted, which leaves six digits. kFractionOther is indexed by
// the same count and must be as long as kFractionOne.
constexpr std::size_t kMostFractionDigits = std::size(kFractionOne) - 1;

Form FormOf(std::uint64_t n) {
    const std::uint64_t lastTwo = n % 100;
    // Tested before the last digit, which would mislead here: 11 and 111 end in 1 but take the
    // form for many, while 21 takes the form for one.
    if (lastTwo >= 11 && lastTwo <= 14) {
        return Form::many;
    }
    const std::uint64_t last = n % 10;
    if (last == 1) {
        return Form::one;
    }
    return last >= 2 && last <= 4 ? Form::few : Form::many;
}

void Append(std::string& out, std::string_view word) {
    if (!out.empty()) {
        out += ' ';
    }
    out += word;
}

// 1 to 999.
void AppendHundreds(std::string& out, unsigned n, Gender gender) {
    // n must stay below 1000, or the index runs past the table.
    if (n >= 100) {
        Append(out, kHundreds[n / 100]);
    }
    const unsigned below = n % 100;
    if (below >= 10 && below < 20) {
        Append(out, kTeens[below - 10]);
        // A teen already includes its unit: 215 ends here as "двести пятнадцать".
        return;
    }
    if (below >= 20) {
        Append(out, kTens[below / 10]);
    }
    const unsigned unit = below % 10;
    // A zero unit is silent, as in 120, "сто двадцать". Zero as a whole number is said by
    // Cardinal.
    if (unit == 0) {
        return;
    }
    // Only one and two differ by gender; the other units come from the table.
    if (gender == Gender::feminine && unit <= 2) {
        Append(out, unit == 1 ? "одна" : "две");
    } else {
        Append(out, kUnits[unit]);
    }
}

// The noun's form that goes with n.
std::string_view CountedForm(std::uint64_t n, std::string_view one, std::string_view few,
                             std::string_view many) {
    const Form form = FormOf(n);
    return form == Form::one ? one : form == Form::few ? few : many;
}

void AppendCounted(std::string& out, unsigned n, Gender gender, std::string_view one,
                   std::string_view few, std::string_view many) {
    AppendHundreds(out, n, gender);
    Append(out, CountedForm(n, one, few, many));
}

// The gender applies to the last three digits only, as millions and thousands have their own: 2002
// in the feminine is "две тысячи две". Groups of zeros are left out, so 1000005 is "один миллион
// пять".
std::string Cardinal(std::uint64_t n, Gender gender) {
    if (n == 0) {
        return std::string(kUnits[0]);
    }
    if (n >= 1'000'000'000) {
        return std::to_string(n);
    }
    std::string out;
    if (const auto millions = static_cast<unsigned>(n / 1'000'000); millions != 0) {
        AppendCounted(out, millions, Gender::masculine, "миллион", "миллиона", "миллионов");
    }
    if (const auto thousands = static_cast<unsigned>(n / 1000 % 1000); thousands != 0) {
        AppendCounted(out, thousands, Gender::feminine, "тысяча", "тысячи", "тысяч");
    }
    if (const auto rest = static_cast<unsigned>(n % 1000); rest != 0) {
        AppendHundreds(out, rest, gender);
    }
    return out;
}

// Takes digits only and does not check for overflow; SpokenNumber calls it after limiting the
// length to nine digits for the whole and six for the fraction.
std::uint64_t ValueOf(std::string_view digits) {
    std::uint64_t value = 0;
    for (const char digit : digits) {
        value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    return value;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSeparator(char c) {
    return c == ',' || c == '.';
}

std::string DigitByDigit(std::string_view shown) {
    std::string out;
    for (const char c : shown.substr(0, kMostNamedCharacters)) {
        // Whatever is not a digit is said as a comma, a point included, so callers first make sure
        // that the characters read here are digits or separators.
        Append(out, IsDigit(c) ? kUnits[c - '0'] : std::string_view("запятая"));
    }
    if (shown.size() > kMostNamedCharacters) {
        // Separators count as characters too: of 23 characters, 20 are read out and "и ещё три
        // знака" follows.
        const std::uint64_t more = shown.size() - kMostNamedCharacters;
        Append(out, "и ещё " + Cardinal(more, Gender::masculine));
        Append(out, CountedForm(more, "знак", "знака", "знаков"));
    }
    return out;
}

}  // namespace

std::string SpokenNumber(std::string_view shown) {
    // Past what words serve: only the start is looked at, so that a key costs no more with each
    // digit of a long answer.
    if (shown.size() > kMostNamedCharacters) {
        const std::string_view start = shown.substr(0, kMostNamedCharacters);
        // A long text that does not start as a keyed number is not one to spell out and is
        // returned as it is.
        const bool keyed = IsDigit(start.front()) &&
                           std::all_of(start.begin(), start.end(),
                                       [](char c) { return IsDigit(c) || IsSeparator(c); });
        return keyed ? DigitByDigit(shown) : std::string(shown);
    }
    const std::size_t separator =
        std::find_if(shown.begin(), shown.end(), IsSeparator) - shown.begin();
    const std::string_view whole = shown.substr(0, separator);
    const bool hasSeparator = separator < shown.size();
    // Without a separator its index equals the size, and substr one past that would throw, hence
    // the test.
    const std::string_view fraction = hasSeparator ? shown.substr(separator + 1) : "";
    // Returns texts such as "", "-3" and ",5" unchanged, and also "1,2,3", whose second separator
    // falls into the fraction.
    if (whole.empty() || !std::all_of(whole.begin(), whole.end(), IsDigit) ||
        !std::all_of(fraction.begin(), fraction.end(), IsDigit)) {
        return std::string(shown);
    }
    // A leading zero would vanish in a cardinal, so "007" is read as "ноль ноль семь"; the single
    // zero of "0,5" is let through.
    if (whole.size() > kMostWholeDigits || fraction.size() > kMostFractionDigits ||
        (whole.size() > 1 && whole.front() == '0')) {
        return DigitByDigit(shown);
    }
    const std::uint64_t wholeValue = ValueOf(whole);
    if (!hasSeparator) {
        return Cardinal(wholeValue, Gender::masculine);
    }
    // A number keyed as far as its separator: "3," is said as "три запятая".
    if (fraction.empty()) {
        return Cardinal(wholeValue, Gender::masculine) + " запятая";
    }
    const std::uint64_t fractionValue = ValueOf(fraction);
    std::string out = Cardinal(wholeValue, Gender::feminine);
    Append(out, FormOf(wholeValue) == Form::one ? "целая" : "целых");
    Append(out, Cardinal(fractionValue, Gender::feminine));
    // The name of the part follows the count of digits, not the value, so zeros are kept: "0,05"
    // gives "ноль целых пять сотых" and "0,50" gives "пятьдесят сотых". "1,21" takes the form for
    // one twice: "одна целая двадцать одна сотая".
    Append(out, FormOf(fractionValue) == Form::one ? kFractionOne[fraction.size()]
                                                   : kFractionOther[fraction.size()]);
    return out;
}

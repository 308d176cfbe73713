// SPDX-FileCopyrightText: 2026 The drill developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "Drill.h"
#include "DrillVariant.h"

// A drill with a fresh task and the given keypad answer (digits and commas) keyed in.
inline engine::TDrill DrillWithAnswer(const engine::TDrillVariant& variant,
                                      const std::string& answer) {
    engine::TDrill drill(variant);
    drill.NewTask();
    for (const char key : answer) {
        if (key == ',') {
            drill.PressComma();
        } else {
            drill.PressDigit(key - '0');
        }
    }
    return drill;
}

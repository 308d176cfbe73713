/*
 * Maps a verdict to a fixed background colour.
 */
#include "VerdictColour.h"

QColor VerdictColour(engine::TVerdict verdict) {
    switch (verdict) {
        case engine::TVerdict::vCorrect:
            return QColor(220, 255, 220);
        case engine::TVerdict::vWrong:
            return QColor(255, 220, 220);
        case engine::TVerdict::vNone:
            break;
    }
    // Reached for vNone and for a value outside the enumerators.
    return QColor(255, 255, 255);
}

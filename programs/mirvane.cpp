// Decimal fraction to percent: 0,37 -> 37.
#include "DrillProgram.h"
#include "DrillVariant.h"

int main(int argc, char** argv) {
    return RunDrillProgram(argc, argv, engine::DecimalToPercentVariant);
}

// Percent to decimal fraction: 37 -> 0,37.
#include "DrillProgram.h"
#include "DrillVariant.h"

int main(int argc, char** argv) {
    return RunDrillProgram(argc, argv, engine::PercentToDecimalVariant);
}

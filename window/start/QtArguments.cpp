/*
 * Keeps only argv[0], or nothing when it is missing.
 */
#include "start/QtArguments.h"

// values_ reads count_, so count_ must stay declared first.
QtArguments::QtArguments(int argc, char** argv)
    : count_(argc > 0 && argv[0] != nullptr ? 1 : 0),
      values_{count_ == 1 ? argv[0] : nullptr, nullptr} {}

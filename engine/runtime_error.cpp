/*
 * Builds the overflow error afresh for each caller.
 */
#include "runtime_error.h"

namespace inductive {

RuntimeError OverflowError()
{
    // Aggregate initialization: the values must follow RuntimeError's field order.
    return {kOverflowErrorNumber, "Препълване"};
}

}  // namespace inductive

/*
 * Builds and throws the engine's error; the base class is initialised first, so it reads the
 * description before the move.
 */
#include "runtime_error.h"

#include <utility>

namespace inductive {

RuntimeError::RuntimeError(int number, std::string description)
    : std::runtime_error("run-time error " + std::to_string(number) + ": " + description),
      number_(number),
      description_(std::move(description))
{
}

void RaiseOverflow()
{
    throw RuntimeError(kOverflowErrorNumber, "Препълване");
}

}  // namespace inductive

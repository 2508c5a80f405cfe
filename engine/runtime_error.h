#pragma once

#include <string>

namespace inductive {

// A run-time error as the user is told of it: a number and a Bulgarian
// description. The engine returns these as values and traps none of them.
struct RuntimeError {
    int number;
    std::string description;

    bool operator==(const RuntimeError& other) const
    {
        return number == other.number && description == other.description;
    }
};

constexpr int kOverflowErrorNumber = 6;

// Run-time error 6, "Препълване" (overflow).
RuntimeError OverflowError();

}  // namespace inductive

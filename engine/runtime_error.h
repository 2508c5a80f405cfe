#pragma once

#include <stdexcept>
#include <string>

namespace inductive {

// A run-time error as the user is told of it: a number and a Bulgarian
// description. The engine raises these and traps none of them.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, std::string description);

    int number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }

private:
    int number_;
    std::string description_;
};

constexpr int kOverflowErrorNumber = 6;

// Raises run-time error 6, "Препълване" (overflow).
[[noreturn]] void RaiseOverflow();

}  // namespace inductive

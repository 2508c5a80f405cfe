#pragma once

// The page's address for a number: "?n=27&rule=1" opens the page with 27
// checked under the second rule (the rule as RuleIndex, 0 or 1; without it
// the first). The page writes it after each check, so that it can be
// copied and sent; a value that a check would not take as it was written
// there leaves the page as it starts.

#include "sequence_check.h"

#include <optional>
#include <string>

namespace ui {

struct AddressedNumber {
    inductive::Long number;
    inductive::RuleIndex rule;
};

class PageAddress {
public:
    // The values of the address's "n" and "rule", as decoded from it; each
    // null when the address has none.
    static std::optional<AddressedNumber> Read(const std::optional<std::string>& number,
                                               const std::optional<std::string>& rule);
    // The query for a check that started at `start` under `rule`; empty
    // where the start is not a number the address can carry (the number
    // box's own whole numbers from 1 up).
    static std::string QueryFor(double start, inductive::RuleIndex rule);
};

}  // namespace ui

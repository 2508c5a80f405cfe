#include "page_address.h"

#include "form_layout.h"

namespace ui {

namespace {

// A number as the number box holds it: at most its length in digits.
int LongestNumber()
{
    for (const ControlRow& row : kControls) {
        if (row.kind == ControlKind::SingleLineTextBox)
            return row.maxLength;
    }
    return 0;
}

// Digits alone, without a leading zero, that the number box holds.
bool IsAddressNumber(const std::string& text)
{
    if (text.empty() || text.size() > static_cast<std::size_t>(LongestNumber()) || text[0] == '0')
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

}  // namespace

std::optional<AddressedNumber> PageAddress::Read(const std::optional<std::string>& number,
                                                 const std::optional<std::string>& rule)
{
    if (!number || !IsAddressNumber(*number))
        return std::nullopt;
    inductive::RuleIndex index = inductive::kRuleAddOne;
    if (rule) {
        if (*rule == "1")
            index = inductive::kRuleTripleAddOne;
        else if (*rule != "0")
            return std::nullopt;
    }
    inductive::Long value = 0;
    for (const char c : *number)
        value = value * 10 + (c - '0');
    return AddressedNumber{value, index};
}

std::string PageAddress::QueryFor(double start, inductive::RuleIndex rule)
{
    // Checked against the box's longest number before it is made a Long.
    double limit = 1;
    for (int digits = 0; digits < LongestNumber(); ++digits)
        limit *= 10;
    if (!(start >= 1 && start < limit) || start != static_cast<double>(static_cast<inductive::Long>(start)))
        return {};
    const std::string number = inductive::LongToText(static_cast<inductive::Long>(start));
    return "?n=" + number + "&rule=" + (rule == inductive::kRuleTripleAddOne ? "1" : "0");
}

}  // namespace ui

#pragma once

// A text made of parts, appended one after another: for the page's texts
// and markup, in one call where a chain of + would make a temporary text
// (and, with exceptions, its clean-up) at every step.

#include "runtime_values.h"

#include <initializer_list>
#include <string_view>

namespace ui {

inductive::Text Joined(std::initializer_list<std::string_view> parts);

}  // namespace ui

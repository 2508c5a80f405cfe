/*
 * Joins parts in two passes: the first adds up their sizes, so the second appends without
 * reallocating.
 */
#include "joined_text.h"

namespace ui {

inductive::Text Joined(std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    inductive::Text text;
    text.reserve(size);
    for (const std::string_view part : parts)
        text += part;
    return text;
}

}  // namespace ui

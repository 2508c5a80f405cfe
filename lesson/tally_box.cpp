/*
 * An empty text resets the figures; any whole lines then add to them.
 */
#include "tally_box.h"

namespace lesson {

void TallyBox::ReplaceText(const inductive::Text& text)
{
    if (text.empty())
        figures_ = {};
    figures_.addLines(text);
}

}  // namespace lesson

#include "start_state.h"

#include "keyboard_rules.h"

#include <algorithm>

namespace ui {

const ControlRow& StartFocus()
{
    // The table lists the controls in tab order, and one of them takes the
    // focus (a static check would need a constexpr table).
    return *std::find_if(kControls.begin(), kControls.end(), TakesFocus);
}

}  // namespace ui

/*
 * Maps keys and wheel turns to requests, and moves the table index that percent() and scaledDpi()
 * read.
 */
#include "zoom.h"

namespace ui {

bool Zoom::apply(ZoomRequest request)
{
    const std::size_t before = step_;
    switch (request) {
    case ZoomRequest::In:
        if (step_ + 1 < kZoomSteps.size())
            ++step_;
        break;
    case ZoomRequest::Out:
        // step_ is unsigned, so a decrement at 0 would wrap far past the end of kZoomSteps.
        if (step_ > 0)
            --step_;
        break;
    case ZoomRequest::Reset:
        step_ = 0;
        break;
    }
    return step_ != before;
}

bool ZoomRequestForKey(char key, ZoomRequest& request)
{
    switch (key) {
    case '+':
    case '=':
        request = ZoomRequest::In;
        return true;
    case '-':
        request = ZoomRequest::Out;
        return true;
    case '0':
        request = ZoomRequest::Reset;
        return true;
    // request stays unwritten here, so it holds meaning only after true.
    default:
        return false;
    }
}

ZoomRequest ZoomRequestForWheel(int delta)
{
    // A delta of 0 also gives Out.
    return delta > 0 ? ZoomRequest::In : ZoomRequest::Out;
}

}  // namespace ui

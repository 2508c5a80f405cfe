#pragma once

#include <unknwn.h>

#include <utility>

namespace ui {

// One reference to a COM object, released when it goes. It takes over the
// reference that a creating call gives (`put()` is where such a call writes
// it); it never adds one of its own, so it cannot be copied, only moved.
template <typename Interface>
class ComPointer {
public:
    ComPointer() = default;
    explicit ComPointer(Interface* object) noexcept : object_(object) {}
    ~ComPointer() { reset(); }
    ComPointer(ComPointer&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComPointer& operator=(ComPointer&& other) noexcept
    {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;

    Interface* get() const noexcept { return object_; }
    Interface* operator->() const noexcept { return object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

    // Where a call that gives a reference writes it; the one held before is
    // released first.
    Interface** put() noexcept
    {
        reset();
        return &object_;
    }

    // Releases the reference held, if any.
    void reset() noexcept
    {
        if (object_)
            std::exchange(object_, nullptr)->Release();
    }

private:
    Interface* object_ = nullptr;
};

}  // namespace ui

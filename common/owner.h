// The one owner of a handle held for a while, without any window-system call:
// it releases the handle once, when it goes out of scope or is given another,
// unless the handle was released to a new owner first. It cannot be copied,
// only moved, so that a handle never has two owners. What releasing means is a
// small policy type:
//
//   struct Policy {
//       using Handle = ...;
//       static Handle None();            // the value that owns nothing
//       void operator()(Handle) const;   // releases a handle that is not None
//   };
//
// FreedBy makes the policy of a handle that one function releases.
#pragma once

#include <utility>

template <class Policy>
class Owned {
public:
    using Handle = typename Policy::Handle;

    Owned() : handle_(Policy::None()) {}
    explicit Owned(Handle handle, Policy policy = Policy()) : handle_(handle), policy_(std::move(policy)) {}
    ~Owned() { Free(); }

    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    // The handle, and the way of releasing it, change owners; the one moved
    // from owns nothing.
    Owned(Owned&& other) noexcept : handle_(other.release()), policy_(std::move(other.policy_)) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            Free();
            policy_ = std::move(other.policy_);
            handle_ = other.release();
        }
        return *this;
    }

    Handle get() const { return handle_; }
    bool IsSet() const { return handle_ != Policy::None(); }

    // Owns `handle` from now on, released the way this owner releases; the
    // handle held before is released after the new one is taken.
    void reset(Handle handle = Policy::None()) {
        const Handle before = handle_;
        handle_ = handle;
        if (before != Policy::None() && before != handle) policy_(before);
    }

    // Gives the handle to whoever takes it over, such as the clipboard, and
    // owns nothing from then on.
    Handle release() {
        const Handle handle = handle_;
        handle_ = Policy::None();
        return handle;
    }

private:
    void Free() {
        if (handle_ != Policy::None()) policy_(handle_);
        handle_ = Policy::None();
    }

    Handle handle_;
    Policy policy_;
};

// The policy of a handle that `freeFunction` releases, and that owns nothing
// while it is the handle type's zero (null, or false).
template <class HandleType, auto freeFunction>
struct FreedBy {
    using Handle = HandleType;
    static Handle None() { return Handle(); }
    void operator()(Handle handle) const { freeFunction(handle); }
};

#pragma once
// A value made on a thread of its own while its owner goes on with other work: at start-up the system's
// slow searches run while the first window comes up (under Wine, while it waits for the desktop). Only
// the owner's thread calls the members; the making function must be safe to run on another thread.

#include <functional>
#include <future>

namespace device {

template <class Value>
class MadeAhead {
public:
    MadeAhead() = default;
    // A making still under way is waited for, so that nothing it uses goes before it.
    ~MadeAhead() { Forget(); }
    MadeAhead(const MadeAhead&) = delete;
    MadeAhead& operator=(const MadeAhead&) = delete;

    void Start(std::function<Value()> make)
    {
        Forget();
        making_ = std::async(std::launch::async, std::move(make));
    }

    // The made value, waiting for it the first time; nothing when none was started or it was forgotten.
    Value* Get()
    {
        if (making_.valid()) {
            value_ = making_.get();
            made_ = true;
        }
        return made_ ? &value_ : nullptr;
    }

    void Forget()
    {
        if (making_.valid())
            making_.wait();
        making_ = {};
        value_ = Value{};
        made_ = false;
    }

private:
    std::future<Value> making_;
    Value value_{};
    bool made_ = false;
};

} // namespace device

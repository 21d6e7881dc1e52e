#pragma once
// A value made on another thread while its owner goes on with other work: at start-up the system's slow
// searches run while the first window comes up (under Wine, while it waits for the desktop). Only the
// owner's thread calls the members; the making function must be safe to run on another thread.

#include <functional>
#include <future>
#include <memory>

namespace device {

// Runs a job on a thread other than the caller's, in the order given.
using RunAway = std::function<void(std::function<void()>)>;

template <class Value>
class MadeAhead {
public:
    MadeAhead() = default;
    // A making still under way is waited for, so that nothing it uses goes before it.
    ~MadeAhead() { Forget(); }
    MadeAhead(const MadeAhead&) = delete;
    MadeAhead& operator=(const MadeAhead&) = delete;

    // On `runAway`'s thread, or on a thread of its own. A job `runAway` drops leaves nothing made.
    void Start(std::function<Value()> make, const RunAway& runAway = {})
    {
        Forget();
        if (!runAway) {
            making_ = std::async(std::launch::async, std::move(make));
            return;
        }
        auto task = std::make_shared<std::packaged_task<Value()>>(std::move(make));
        making_ = task->get_future();
        runAway([task] { (*task)(); });
    }

    // The made value, waiting for it the first time; nothing when none was started or it was forgotten.
    Value* Get()
    {
        if (making_.valid()) {
            try {
                value_ = making_.get();
                made_ = true;
            } catch (const std::future_error&) {
                made_ = false; // dropped unrun
            }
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

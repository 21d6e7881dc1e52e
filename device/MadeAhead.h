#pragma once
// A value made on another thread while its owner goes on with other work: at start-up the system's slow
// searches run while the first window comes up (under Wine, while it waits for the desktop). Only the
// owner's thread calls the members, or a job the owner handed the object to and waits for; the making
// function must be safe to run on another thread.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace device {

// Runs a job on a thread other than the caller's, in the order given. It may also drop a job unrun.
using RunAway = std::function<void(std::function<void()>)>;

template <class Value>
class MadeAhead {
public:
    MadeAhead() = default;
    // A making still under way is waited for, so that nothing it uses goes before it.
    ~MadeAhead() { Forget(); }
    MadeAhead(const MadeAhead&) = delete;
    MadeAhead& operator=(const MadeAhead&) = delete;

    // On `runAway`'s thread. A job that is dropped unrun, or whose making throws, leaves nothing made.
    void Start(std::function<Value()> make, const RunAway& runAway)
    {
        Forget();
        auto making = std::make_shared<Making>();
        making_ = making;
        // Whatever becomes of the job, the last copy of it to go says that the making is over.
        const std::shared_ptr<void> over(nullptr, [making](void*) { making->Finish(); });
        runAway([making, over, make = std::move(make)] {
            try {
                Value value = make();
                const std::scoped_lock locked(making->lock);
                making->value = std::move(value);
                making->made = true;
            } catch (...) {
            }
            making->Finish();
        });
    }

    // The made value, waiting for it the first time; nothing when none was started or it was forgotten.
    Value* Get()
    {
        if (making_) {
            std::unique_lock locked(making_->lock);
            making_->done.wait(locked, [this] { return making_->finished; });
            made_ = making_->made;
            if (made_)
                value_ = std::move(making_->value);
            locked.unlock();
            making_.reset();
        }
        return made_ ? &value_ : nullptr;
    }

    void Forget()
    {
        if (making_) {
            std::unique_lock locked(making_->lock);
            making_->done.wait(locked, [this] { return making_->finished; });
            locked.unlock();
            making_.reset();
        }
        value_ = Value{};
        made_ = false;
    }

private:
    // Shared with the job, which may outlive this object's interest in it.
    struct Making {
        void Finish()
        {
            {
                const std::scoped_lock locked(lock);
                finished = true;
            }
            done.notify_all();
        }

        std::mutex lock;
        std::condition_variable done;
        bool finished = false;
        bool made = false;
        Value value{};
    };

    std::shared_ptr<Making> making_;
    Value value_{};
    bool made_ = false;
};

} // namespace device

#pragma once
// Searches of the present devices made before anyone asks: a program starts them on another thread while
// it still waits for something else (under Wine, for the desktop to come up), and its start-up detection
// then finds them done or nearly so. The i-th of the first calls to PresentDevices takes the i-th search
// made early; the searches are made one right after the other, as the detection makes them. Any further
// call, every call after Stop, and SearchAway search at once.

#include "common/ports/DeviceEnumeration.h"
#include "device/MadeAhead.h"

#include <deque>
#include <memory>

namespace device {

class EarlyDeviceSearches final : public ports::DeviceEnumeration {
public:
    // `system` must outlive this object and allow a search from another thread.
    explicit EarlyDeviceSearches(const ports::DeviceEnumeration& system) : system_(system) {}

    // Starts `count` searches for the next callers, on `runAway`'s thread.
    void SearchAhead(int count, const RunAway& runAway);
    // The start is over: the searches not taken are dropped, so that no later caller gets an old list.
    void Stop();

    ports::PresentDeviceList PresentDevices() const override;
    std::unique_ptr<ports::PendingDeviceSearch> SearchAway(SearchDone done) const override;

private:
    const ports::DeviceEnumeration& system_;
    mutable MadeAhead<std::deque<ports::PresentDeviceList>> made_;
};

} // namespace device

#pragma once
// Searches of the present devices made before anyone asks: a program makes them while it still waits for
// something else (under Wine, for the desktop to come up), and its start-up detection then finds them
// done. The i-th of the first calls to PresentDevices takes the i-th search made early; the searches are
// made one right after the other, as the detection makes them. Any further call, every call after Stop,
// and SearchAway search at once.

#include "common/ports/DeviceEnumeration.h"

#include <deque>
#include <memory>

namespace device {

class EarlyDeviceSearches final : public ports::DeviceEnumeration {
public:
    // `system` must outlive this object.
    explicit EarlyDeviceSearches(const ports::DeviceEnumeration& system) : system_(system) {}

    // Makes `count` searches now, for the next callers.
    void SearchNow(int count);
    // The start is over: the searches not taken are dropped, so that no later caller gets an old list.
    void Stop();

    ports::PresentDeviceList PresentDevices() const override;
    std::unique_ptr<ports::PendingDeviceSearch> SearchAway(SearchDone done) const override;

private:
    const ports::DeviceEnumeration& system_;
    mutable std::deque<ports::PresentDeviceList> made_;
};

} // namespace device

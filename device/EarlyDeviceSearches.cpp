#include "device/EarlyDeviceSearches.h"

#include <utility>

namespace device {

void EarlyDeviceSearches::SearchNow(int count)
{
    for (int i = 0; i < count; ++i)
        made_.push_back(system_.PresentDevices());
}

void EarlyDeviceSearches::Stop()
{
    made_.clear();
}

ports::PresentDeviceList EarlyDeviceSearches::PresentDevices() const
{
    if (made_.empty())
        return system_.PresentDevices();
    ports::PresentDeviceList list;
    list.swap(made_.front());
    made_.pop_front();
    return list;
}

std::unique_ptr<ports::PendingDeviceSearch> EarlyDeviceSearches::SearchAway(SearchDone done) const
{
    return system_.SearchAway(std::move(done));
}

} // namespace device

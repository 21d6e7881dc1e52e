#include "device/EarlyDeviceSearches.h"

#include <utility>

namespace device {

void EarlyDeviceSearches::SearchAhead(int count, const RunAway& runAway)
{
    made_.Start([&system = system_, count] {
        std::deque<ports::PresentDeviceList> searches;
        for (int i = 0; i < count; ++i)
            searches.push_back(system.PresentDevices());
        return searches;
    }, runAway);
}

void EarlyDeviceSearches::Stop()
{
    made_.Forget();
}

ports::PresentDeviceList EarlyDeviceSearches::PresentDevices() const
{
    std::deque<ports::PresentDeviceList>* made = made_.Get();
    if (made == nullptr || made->empty())
        return system_.PresentDevices();
    ports::PresentDeviceList list;
    list.swap(made->front());
    made->pop_front();
    return list;
}

std::unique_ptr<ports::PendingDeviceSearch> EarlyDeviceSearches::SearchAway(SearchDone done) const
{
    return system_.SearchAway(std::move(done));
}

} // namespace device

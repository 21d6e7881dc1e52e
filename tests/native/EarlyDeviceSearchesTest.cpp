// The start-up detection's device searches made early: taken in the order they were made by the first
// callers, never handed to a caller after the start is over or past those made.
#include "device/EarlyDeviceSearches.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Numbers its searches.
class CountingEnumeration final : public ports::DeviceEnumeration {
public:
    ports::PresentDeviceList PresentDevices() const override
    {
        ++searches;
        return std::vector<ports::PresentDevice>{{{L"search " + std::to_wstring(searches)}}};
    }
    mutable int searches = 0;
};

std::wstring Which(const ports::PresentDeviceList& list)
{
    return list && list->size() == 1 && list->front().hardwareIds.size() == 1 ? list->front().hardwareIds.front()
                                                                              : L"?";
}

TEST(EarlyDeviceSearches, TheFirstCallersTakeTheEarlySearchesInOrderAndLaterOnesSearchAtOnce)
{
    CountingEnumeration system;
    device::EarlyDeviceSearches early(system);
    early.SearchNow(2);
    EXPECT_EQ(system.searches, 2) << "made before anyone asks";
    EXPECT_EQ(Which(early.PresentDevices()), L"search 1");
    EXPECT_EQ(Which(early.PresentDevices()), L"search 2");
    EXPECT_EQ(system.searches, 2);
    EXPECT_EQ(Which(early.PresentDevices()), L"search 3") << "past the early ones";

    ports::PresentDeviceList away;
    early.SearchAway([&away](ports::PresentDeviceList list) { away = std::move(list); });
    EXPECT_EQ(Which(away), L"search 4") << "a search for a caller that does not wait is always a new one";
}

TEST(EarlyDeviceSearches, AfterStopNoCallerGetsAListMadeBeforeIt)
{
    CountingEnumeration system;
    device::EarlyDeviceSearches early(system);
    early.SearchNow(2);
    EXPECT_EQ(Which(early.PresentDevices()), L"search 1");
    early.Stop(); // the second, made but not taken, is dropped
    EXPECT_EQ(Which(early.PresentDevices()), L"search 3");

    CountingEnumeration none;
    device::EarlyDeviceSearches notMade(none);
    EXPECT_EQ(Which(notMade.PresentDevices()), L"search 1") << "without early searches every call searches";
}

} // namespace

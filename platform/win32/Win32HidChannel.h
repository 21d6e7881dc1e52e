#pragma once
// The device's HID interface through SetupAPI and the HID class driver.

#include "device/MadeAhead.h"
#include "device/ports/HidChannel.h"
#include "platform/win32/Win32Failure.h"

#include <cstdint>
#include <string>
#include <vector>

namespace win32 {

class Win32HidChannel final : public ports::HidChannel {
public:
    // Failed calls are written to `debug` with their code; so is every interface that cannot be opened
    // on the way (another program's device may refuse the access).
    explicit Win32HidChannel(ports::DebugOutput& debug = SystemDebugOutput()) : debug_(debug) {}

    // Walks the present HID interfaces in the system's order and keeps the first whose attributes carry
    // this VID and PID; every other handle opened on the way is closed again.
    std::unique_ptr<ports::HidInterface> OpenFirst(std::uint16_t vid, std::uint16_t pid) override;

    // Lists the present HID interfaces on `runAway`'s thread, with the VID and PID of each that opens.
    // Until ForgetListMadeAhead, OpenFirst walks that list instead of listing them again, and opens only
    // the interfaces whose IDs match or could not be read: the start-up's opens then cost one listing,
    // made while the first window comes up. A device that comes meanwhile is found by the arrival or the
    // presence poll.
    void ListAhead(const device::RunAway& runAway);
    void ForgetListMadeAhead();

private:
    struct ListedInterface {
        std::wstring path;
        bool idsRead = false;
        std::uint16_t vid = 0;
        std::uint16_t pid = 0;
    };

    std::vector<std::wstring> InterfacePaths() const;
    std::vector<ListedInterface> InterfacesWithIds() const;

    ports::DebugOutput& debug_;
    device::MadeAhead<std::vector<ListedInterface>> listedAhead_;
};

} // namespace win32

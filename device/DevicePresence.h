#pragma once
// Whether the panel's device is there and answering: the detection at start-up and the readiness
// probe of arrival and poll. The panel's window state follows from the outcomes.

#include "common/ports/Clock.h"
#include "common/ports/DebugOutput.h"
#include "device/DeviceIdentification.h"
#include "device/FilterDriverChannel.h"
#include "device/MadeAhead.h"
#include "device/ports/HidChannel.h"

#include <memory>
#include <string>
#include <vector>

namespace device {

enum class DeviceOutcome {
    NoHid,         // no HID interface of the device
    MissingDriver, // HID interface present, filter-driver channel missing (start-up only)
    Active,
};

inline constexpr int kArrivalProbeAttempts = 5;
inline constexpr int kPollProbeAttempts = 10;
inline constexpr std::uint32_t kSetActiveRetryDelayMs = 10;
// The start-up identification searches the present devices again when the first search finds nothing.
inline constexpr int kStartupDeviceSearches = 2;

struct StartupDetection {
    Identification identification;
    std::unique_ptr<ports::HidInterface> keptHandle; // kept for the whole run when the device was found
    DeviceOutcome outcome = DeviceOutcome::NoHid;
};

struct DevicePorts {
    const ports::FileSystem& files;
    const ports::DeviceEnumeration& devices;
    ports::AudioSdk& sdk;
    ports::HidChannel& hid;
    FilterDriverChannel& channel;
    ports::Clock& clock;
    ports::DebugOutput& debug;
};

// "***** fnDLLQZ_SetActive_Device, ret = <result> *****".
void LogSetActiveFailure(ports::DebugOutput& debug, std::int32_t result);

// Identification with a second search when the first finds nothing, one retry of the SDK activation
// after 10 ms, the HID interface kept, and the filter-driver channel test.
StartupDetection DetectAtStartup(const DevicePorts& ports, const std::wstring& configPath);

// The start-up detection made on another thread while its owner goes on with work that touches none of
// the device's channels. Its debug lines are held and written when the owner takes the detection, so
// they keep their place among the owner's own lines.
class StartupDetectionAhead {
public:
    // `ports` must outlive the making and allow calls from `runAway`'s thread; the owner leaves them alone
    // until it takes the detection.
    void Start(const DevicePorts& ports, const std::wstring& configPath, const RunAway& runAway);
    // The detection made ahead, or one made now when none was started or its making was dropped or failed.
    StartupDetection Take(const DevicePorts& ports, const std::wstring& configPath);

private:
    struct Made {
        StartupDetection detection;
        std::vector<std::wstring> debugLines;
    };
    MadeAhead<Made> made_;
};

enum class ProbeResult { NoHid, NoAnswer, Ready };

// Opens and at once closes the HID interface, then asks the device up to `attempts` times in a row
// whether it answers (audio command group 4, sub-command 0, value 0).
ProbeResult ProbeReadiness(ports::HidChannel& hid, ports::AudioSdk& sdk, DeviceIds ids, int attempts);

// A removal notification concerns the panel's device only when it is of the HID interface class and
// its interface path names the same VID and PID.
bool IsRemovalOfDevice(bool hidInterfaceClass, std::wstring_view interfacePath, DeviceIds device);

} // namespace device

#include "device/DevicePresence.h"

#include "common/Text.h"
#include "device/AudioCommand.h"

#include <utility>

namespace device {

void LogSetActiveFailure(ports::DebugOutput& debug, std::int32_t result)
{
    debug.Write(FormatText(255, L"***** fnDLLQZ_SetActive_Device, ret = %d *****", result));
}

StartupDetection DetectAtStartup(const DevicePorts& ports, const std::wstring& configPath)
{
    StartupDetection detection;
    detection.identification = IdentifyDevice(ports.files, ports.devices, ports.sdk, configPath, kStartupDeviceSearches);
    const DeviceIds ids = detection.identification.ids;
    if (detection.identification.setActiveResult != 0) {
        LogSetActiveFailure(ports.debug, detection.identification.setActiveResult);
        ports.clock.SleepMs(kSetActiveRetryDelayMs);
        detection.identification.setActiveResult = ports.sdk.DLLQZ_SetActive_Device(ids.vid, ids.pid);
    }

    detection.keptHandle = ports.hid.OpenFirst(ids.vid, ids.pid);
    if (!detection.keptHandle)
        detection.outcome = DeviceOutcome::NoHid;
    else if (ports.channel.IsChannelMissing(ids.vid, ids.pid))
        detection.outcome = DeviceOutcome::MissingDriver;
    else
        detection.outcome = DeviceOutcome::Active;
    return detection;
}

namespace {

class HeldDebugLines final : public ports::DebugOutput {
public:
    void Write(const std::wstring& text) override { lines.push_back(text); }
    std::vector<std::wstring> lines;
};

} // namespace

void StartupDetectionAhead::Start(const DevicePorts& ports, const std::wstring& configPath, const RunAway& runAway)
{
    made_.Start([ports, configPath] {
        HeldDebugLines held;
        const DevicePorts aside{ports.files, ports.devices, ports.sdk, ports.hid, ports.channel, ports.clock, held};
        Made made;
        made.detection = DetectAtStartup(aside, configPath);
        made.debugLines = std::move(held.lines);
        return made;
    }, runAway);
}

StartupDetection StartupDetectionAhead::Take(const DevicePorts& ports, const std::wstring& configPath)
{
    Made* made = made_.Get();
    if (made == nullptr)
        return DetectAtStartup(ports, configPath);
    for (const std::wstring& line : made->debugLines)
        ports.debug.Write(line);
    StartupDetection detection = std::move(made->detection);
    made_.Forget();
    return detection;
}

ProbeResult ProbeReadiness(ports::HidChannel& hid, ports::AudioSdk& sdk, DeviceIds ids, int attempts)
{
    if (!hid.OpenFirst(ids.vid, ids.pid))
        return ProbeResult::NoHid;
    for (int attempt = 0; attempt < attempts; ++attempt)
        if (SendAudioCommandValue(sdk, kNoiseCancellationGroup, kOnOffSubCommand, 0) == 0)
            return ProbeResult::Ready;
    return ProbeResult::NoAnswer;
}

bool IsRemovalOfDevice(bool hidInterfaceClass, std::wstring_view interfacePath, DeviceIds device)
{
    return hidInterfaceClass && ParseDeviceIds(interfacePath) == device;
}

} // namespace device

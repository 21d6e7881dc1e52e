// The control panel's whole start and exit as the chip sees them, request by request: with a device, a
// default profile and a last profile; without a device; and after a start that ended at the SDK load.

#include "ChipRecord.h"
#include "PanelFixture.h"
#include "common/IniKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::wstring kUserFolder = L"C:\\Users\\Ann\\AppData\\Roaming\\Tonvio";
const std::wstring kLastProfile = kUserFolder + L"\\LastProfile.ini";

// Factory defaults: every preset flat, EQ off, 3D on, no effect, virtual 7.1 off, no LED section.
constexpr const char* kDefaultProfile =
    "[EQ]\r\nS1=0x400,0x400,0x400,0x400,0x400,0\r\nS2=0x400,0x400,0x400,0x400,0x400,0\r\n"
    "S3=0x400,0x400,0x400,0x400,0x400,0\r\nS4=0x400,0x400,0x400,0x400,0x400,0\r\nEQEN=0\r\n"
    "[3D]\r\n3DEN=1\r\n[Effect]\r\nCurrentEffect=1\r\n"
    "[Virtual7ch1]\r\n7ch1EN=0\r\nL=1,2\r\nR=3,4\r\nC=5,6\r\nSUB=7,8\r\nLS=9,10\r\nRS=11,12\r\nLB=13,14\r\nRB=15,16\r\n";

// What the user left: S2 shaped (the current preset stays S1, flat), EQ, 3D and virtual 7.1 on, the
// Bathroom effect, the LED line on, noise cancellation and voice on (those two come from the registry).
constexpr const char* kLastProfileText =
    "[EQ]\r\nS1=0x400,0x400,0x400,0x400,0x400,0\r\nS2=0x9FF,0x300,0x400,0x500,0x200,1\r\n"
    "S3=0x400,0x400,0x400,0x400,0x400,0\r\nS4=0x400,0x400,0x400,0x400,0x400,0\r\nEQEN=1\r\nEQFromEEPROM=0\r\n"
    "[3D]\r\nLeftAlpha=10\r\nLeftBeta=3\r\nRightAlpha=10\r\nRightBeta=3\r\nFBM=1\r\n3DEN=1\r\n3DFromEEPROM=0\r\n"
    "[Effect]\r\nCurrentEffect=3\r\n"
    "[Virtual7ch1]\r\nC=200,70\r\nL=143,93\r\nLS=120,150\r\nLB=143,206\r\nRB=256,206\r\nRS=280,150\r\n"
    "SUB=200,100\r\nR=256,93\r\n7ch1EN=1\r\n"
    "[LED]\r\nLEDON=1\r\n"
    "[ENC]\r\nENCEN=1\r\nENCValue=12\r\n[VoiceMagic]\r\nVoiceMagicEN=1\r\nVoiceMagicMode=2\r\n";

class PanelSequenceTest : public ::testing::Test, protected testing_panel::PanelFixture {
protected:
    void SetUp() override
    {
        platform.system.facts.environment[L"APPDATA"] = L"C:\\Users\\Ann\\AppData\\Roaming";
        PutKit("[Version]\r\nDefaultIni=1\r\n[DefaultSet]\r\nEncButtonMode=1\r\nEncGpio=2\r\n");
        SaveIniKey(platform.profile, testing_panel::kConfig, L"Install", L"InstallFolderName", L"Tonvio");
        platform.files.CreateFolder(kUserFolder);
        platform.files.Put(kUserFolder + L"\\DefaultProfile.ini", kDefaultProfile);
        platform.files.Put(kLastProfile, kLastProfileText);
        device.chip().ClearRequests();
    }

    std::vector<std::string> TakeStory()
    {
        auto story = chip_record::Story(device.chip());
        device.chip().ClearRequests();
        return story;
    }
};

} // namespace

TEST_F(PanelSequenceTest, StartWithTheDeviceAndBothProfiles)
{
    shell::TAudioMainForm& main = Create();
    ASSERT_TRUE(main.Construct());
    const std::vector<std::string> expected = {
        // Detection at start-up.
        "SetActive_Device(19759,18434)",
        "hid-open",
        "driver-open",
        // The default profile: each preset applied (selected, then the current one again, each with EQ on/off)...
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        // ... EQ off on the hardware, 3D on, the first effect, virtual 7.1 off with the default layout...
        "hid-open",
        "read 0x100 = 0x0",
        "write 0x100 = 0x0",
        "end-of-transfer",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "Config3D_ById(0)",
        "Set3D_OnOff_ById(1,0)",
        "Is3D_Enable_ById(0)",
        "driver-open",
        "driver effect-selection 0",
        "driver-open",
        "driver effect-switch 1",
        "SetVirtual7ch1_OnOff(0)",
        "SetVirtual7ch1 [68] 0",
        // ... and the LED line, off in the default.
        "hid-open",
        "gpio-write 0x0",
        "end-of-transfer",
        // The device's start-up state: status, virtual 7.1 off, control 0, then the scalar.
        "driver-open",
        "driver status 1",
        "SetVirtual7ch1_OnOff(0)",
        "SetVirtual7ch1 [68] 0",
        "driver-open",
        "driver control 1",
        "SetVirtual7ch1_Scalar(1073741824)",
        "SetVirtual7ch1_OnOff(0)",
        "SetVirtual7ch1 [68] 0",
        // The default layout's effect switch.
        "driver-open",
        "driver effect-switch 1",
        // The last profile: S1 flat (nothing written), S2 shaped (written, on) and S1 back again...
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "hid-open",
        "write 0x120 = 0xFF",
        "write 0x121 = 0x9",
        "write 0x122 = 0x0",
        "write 0x123 = 0x3",
        "write 0x124 = 0x0",
        "write 0x125 = 0x4",
        "write 0x126 = 0x0",
        "write 0x127 = 0x5",
        "write 0x128 = 0x0",
        "write 0x129 = 0xE2",
        "end-of-transfer",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(1,0)",
        "IsEQ_Enable_ById(0)",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        // ... EQ on for the hardware with the current preset's (flat) record, which switches it off...
        "hid-open",
        "read 0x100 = 0x0",
        "write 0x100 = 0x4",
        "write 0x120 = 0x0",
        "write 0x121 = 0x4",
        "write 0x122 = 0x0",
        "write 0x123 = 0x4",
        "write 0x124 = 0x0",
        "write 0x125 = 0x4",
        "write 0x126 = 0x0",
        "write 0x127 = 0x4",
        "write 0x128 = 0x0",
        "write 0x129 = 0xE4",
        "end-of-transfer",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        // ... 3D on, the Bathroom effect, virtual 7.1 on, the LED line read (it is on).
        "Config3D_ById(0)",
        "Set3D_OnOff_ById(1,0)",
        "Is3D_Enable_ById(0)",
        "driver-open",
        "driver effect-selection 2",
        "driver-open",
        "driver effect-switch 1",
        "SetVirtual7ch1_OnOff(1)",
        "SetVirtual7ch1 [68] 1",
        "hid-open",
        "gpio-lines 0x0",
        "end-of-transfer",
        // The device's extras: the button scan on GPIO 2.
        "SetGpioModeEx_ById(2,0,0)",
        "ScanButton_ById(19759,18434,1,0)",
    };
    EXPECT_EQ(TakeStory(), expected);
    EXPECT_FALSE(main.Timers().Enabled(L"Timer1"));
}

TEST_F(PanelSequenceTest, ExitWithTheDeviceSavesFirstThenReturnsEverythingToItsDefaults)
{
    shell::TAudioMainForm& main = Create();
    ASSERT_TRUE(main.Construct());
    TakeStory();
    main.FormDestroy();
    const std::vector<std::string> expected = {
        // The last profile's preset walk: S2 is not flat, so its selection opens and ends a transfer
        // without writing; the current preset (S1) again.
        "hid-open",
        "end-of-transfer",
        // The equalizer reset to the default profile's S1 (selected, then the current preset again), band
        // by band, then the whole record; 3D sent as it is; EQ off.
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "hid-open",
        "hid-open",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "write 0x120 = 0x0",
        "write 0x121 = 0x4",
        "end-of-transfer",
        "hid-open",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "write 0x122 = 0x0",
        "write 0x123 = 0x4",
        "end-of-transfer",
        "hid-open",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "write 0x124 = 0x0",
        "write 0x125 = 0x4",
        "end-of-transfer",
        "hid-open",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "write 0x126 = 0x0",
        "write 0x127 = 0x4",
        "end-of-transfer",
        "hid-open",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "write 0x128 = 0x0",
        "read 0x129 = 0xE4",
        "write 0x129 = 0xE4",
        "end-of-transfer",
        "write 0x120 = 0x0",
        "write 0x121 = 0x4",
        "write 0x122 = 0x0",
        "write 0x123 = 0x4",
        "write 0x124 = 0x0",
        "write 0x125 = 0x4",
        "write 0x126 = 0x0",
        "write 0x127 = 0x4",
        "write 0x128 = 0x0",
        "write 0x129 = 0xE4",
        "ConfigEQ_ById(0)",
        "SetEQ_OnOff_ById(0,0)",
        "Config3D_ById(0)",
        "Set3D_OnOff_ById(1,0)",
        "Is3D_Enable_ById(0)",
        // 3D back to its defaults with FBM on, then off.
        "hid-open",
        "read 0x18A = 0x1",
        "write 0x18A = 0x1",
        "write 0x18B = 0xA3",
        "write 0x18C = 0xA3",
        "hid-open",
        "read 0x18A = 0x1",
        "write 0x18A = 0x1",
        "end-of-transfer",
        "Config3D_ById(0)",
        "Set3D_OnOff_ById(0,0)",
        "Is3D_Enable_ById(0)",
        // A fresh handle: no effect, the effect switch, virtual 7.1 off with the default layout, noise
        // cancellation and voice off, the end of transfer.
        "hid-open",
        "write 0x100 = 0x0",
        "driver-open",
        "driver effect-selection 0",
        "driver-open",
        "driver effect-switch 1",
        "SetVirtual7ch1_OnOff(0)",
        "SetVirtual7ch1 [68] 0",
        "AudioCommand group 4 sub 0 value 0",
        "AudioCommand group 7 sub 0 value 0",
        "end-of-transfer",
    };
    EXPECT_EQ(TakeStory(), expected);
    // Saved before the reset: what the user left, not the defaults.
    const std::string saved = platform.files.Get(kLastProfile);
    EXPECT_NE(saved.find("S2=0x9FF,0x300,0x400,0x500,0x200,1\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("3DEN=1\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("CurrentEffect=3\r\n"), std::string::npos) << saved;
}

TEST_F(PanelSequenceTest, ExitWithoutTheDeviceStopsAtTheFreshHandle)
{
    shell::TAudioMainForm& main = Create();
    ASSERT_TRUE(main.Construct());
    device.chip().Unplug();
    TakeStory();
    main.FormDestroy();
    const std::vector<std::string> expected = {
        // The last profile's preset walk: S2's selection finds no device.
        "hid-open failed",
        // The equalizer reset takes S1 from the default profile and finds no device; EQ off is still
        // said to the SDK.
        "ConfigEQ_ById(0) -> 1",
        "SetEQ_OnOff_ById(0,0) -> 1",
        "ConfigEQ_ById(0) -> 1",
        "SetEQ_OnOff_ById(0,0) -> 1",
        "hid-open failed",
        "ConfigEQ_ById(0) -> 1",
        "SetEQ_OnOff_ById(0,0) -> 1",
        // 3D back to its defaults and off, the same.
        "hid-open failed",
        "hid-open failed",
        "Config3D_ById(0) -> 1",
        "Set3D_OnOff_ById(0,0) -> 1",
        "Is3D_Enable_ById(0) -> 1",
        // The fresh handle of the device steps: none, so nothing more.
        "hid-open failed",
    };
    EXPECT_EQ(TakeStory(), expected);
    EXPECT_NE(platform.files.Get(kLastProfile).find("CurrentEffect=3\r\n"), std::string::npos)
        << "the settings are saved without a device too";
    EXPECT_FALSE(windowSide.tray.shown);
}

TEST_F(PanelSequenceTest, StartThatEndedAtTheSdkLoadNeverTouchesTheDeviceOrTheProfile)
{
    sdkSource.result = 3;
    shell::TAudioMainForm& main = Create();
    ASSERT_FALSE(main.Construct());
    main.FormDestroy();
    EXPECT_TRUE(TakeStory().empty());
    EXPECT_EQ(platform.files.Get(kLastProfile), kLastProfileText) << "nothing was read, so nothing is saved";
    EXPECT_FALSE(windowSide.tray.shown);
}

// The status area's "Save" and "Load" on a whole panel: the dialogs they open and where, what they
// write and read, what the window shows afterwards, and what they do without a device.

#include "PanelFixture.h"
#include "common/IniKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::wstring kUserFolder = L"C:\\Users\\Ann\\Tonvio";

class ProfileButtonsTest : public ::testing::Test, protected testing_panel::PanelFixture {
protected:
    void SetUp() override
    {
        platform.system.facts.environment[L"APPDATA"] = L"C:\\Users\\Ann\\AppData\\Roaming";
        platform.system.facts.environment[L"USERPROFILE"] = L"C:\\Users\\Ann";
        PutKit();
        SaveIniKey(platform.profile, testing_panel::kConfig, L"Install", L"InstallFolderName", L"Tonvio");
    }

    shell::TAudioMainForm& Start()
    {
        shell::TAudioMainForm& main = Create();
        EXPECT_TRUE(main.Construct());
        return main;
    }

    ports::FileDialogRequest LastRequest() const { return windowSide.fileDialogs.requests.back(); }
};

} // namespace

TEST_F(ProfileButtonsTest, SaveThenLoadRestoresTheSetUpAndItsSwitchesOnTheWindow)
{
    shell::TAudioMainForm& main = Start();
    sound::SoundFeatures& features = main.Features();
    panel::FeaturePages& pages = main.Pages();
    pages.sound3D.SwitchOn();
    features.effectsAndMic.SelectEffect(2);

    windowSide.fileDialogs.answers.push_back(kUserFolder + L"\\Evening");
    pages.profiles.Save();
    EXPECT_EQ(LastRequest().initialFolder, kUserFolder);
    EXPECT_EQ(LastRequest().filter, L"INI (*.ini)|*.ini");
    EXPECT_TRUE(platform.files.FolderExists(kUserFolder)) << "the save folder is made for the dialog";
    ASSERT_TRUE(platform.files.FileExists(kUserFolder + L"\\Evening.ini"));

    pages.sound3D.SwitchOff();
    features.effectsAndMic.SelectEffect(4);
    windowSide.fileDialogs.answers.push_back(kUserFolder + L"\\Evening.ini");
    pages.profiles.Load();
    EXPECT_EQ(LastRequest().initialFolder, kUserFolder) << "Load starts where the last profile was saved";
    EXPECT_EQ(features.sound3D.Enabled(), 1);
    EXPECT_EQ(main.States().cells.d3Enable, 1) << "the 3D-EN switch shows the loaded state";
    EXPECT_EQ(main.States().cells.eqEnable, features.equalizer.Enabled());
    EXPECT_EQ(features.effectsAndMic.SelectedEffect(), 2);
    EXPECT_TRUE(windowSide.messageBoxes.shown.empty());
}

TEST_F(ProfileButtonsTest, CancelStoppedReadAndNoDevice)
{
    shell::TAudioMainForm& main = Start();
    panel::FeaturePages& pages = main.Pages();

    // Cancelled dialogs write and read nothing.
    windowSide.fileDialogs.answers.push_back(std::nullopt);
    pages.profiles.Save();
    EXPECT_FALSE(platform.files.FileExists(kUserFolder + L"\\.ini"));
    EXPECT_EQ(platform.files.Get(testing_panel::kConfig).find("LastINI"), std::string::npos);

    // A profile that stops at a required value says which file and which value.
    const std::wstring broken = kUserFolder + L"\\Broken.ini";
    platform.files.Put(broken, "[EQ]\r\nS1=0x400,0x400,0x400,0x400,0x400,0\r\nS2=loud\r\n");
    windowSide.fileDialogs.answers.push_back(broken);
    pages.profiles.Load();
    ASSERT_EQ(windowSide.messageBoxes.shown.size(), 1u);
    const std::wstring& text = windowSide.messageBoxes.shown.front().text;
    EXPECT_NE(text.find(broken), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\"S2\" of section [EQ]"), std::wstring::npos) << text;

    // Without the device's HID interface neither button opens its dialog.
    device.chip().Unplug();
    const std::size_t asked = windowSide.fileDialogs.requests.size();
    pages.profiles.Save();
    pages.profiles.Load();
    EXPECT_EQ(windowSide.fileDialogs.requests.size(), asked);
}

#include "platform/memory/MemoryFileSystem.h"

#include <gtest/gtest.h>

TEST(MemoryFileSystem, FollowsWindowsPathRules)
{
    memory::MemoryFileSystem files;
    files.Put(L"C:\\Program Files\\Tonvio\\AudioConfig.cfg", "x");
    EXPECT_TRUE(files.FileExists(L"c:/program files/TONVIO/audioconfig.CFG"));
    EXPECT_TRUE(files.FolderExists(L"C:\\Program Files\\Tonvio\\"));
    EXPECT_EQ(files.Get(L"C:\\PROGRAM FILES\\tonvio\\AudioConfig.cfg"), "x");

    const std::uint8_t byte = 1;
    EXPECT_FALSE(files.WriteAll(L"C:\\Missing\\file.txt", std::span(&byte, 1))) << "folder must exist";
    EXPECT_TRUE(files.CreateFolder(L"C:\\Missing"));
    EXPECT_TRUE(files.WriteAll(L"C:\\Missing\\file.txt", std::span(&byte, 1)));
}

TEST(MemoryFileSystem, ReadsFailAtTheChosenStep)
{
    memory::MemoryFileSystem files;
    files.Put(L"C:\\a.ini", "[a]");
    files.FailReads(L"C:\\a.ini", ports::ReadStatus::ReadFailed);
    EXPECT_EQ(files.ReadAll(L"C:\\a.ini").status, ports::ReadStatus::ReadFailed);
    files.FailReads(L"C:\\a.ini", ports::ReadStatus::Ok);
    EXPECT_EQ(files.ReadAll(L"C:\\a.ini").status, ports::ReadStatus::Ok);
}

// The port's own head read, which file systems that cannot stop early use: the first bytes, or all of a
// shorter file, and the whole read's failure.
TEST(MemoryFileSystem, HeadIsTheFirstBytesOfTheWholeRead)
{
    memory::MemoryFileSystem files;
    files.Put(L"C:\\a.png", "12345");
    EXPECT_EQ(files.ReadHead(L"C:\\a.png", 3).bytes, (std::vector<std::uint8_t>{'1', '2', '3'}));
    EXPECT_EQ(files.ReadHead(L"C:\\a.png", 32).bytes.size(), 5u);
    EXPECT_EQ(files.ReadHead(L"C:\\b.png", 3).status, ports::ReadStatus::CannotOpen);
    files.FailReads(L"C:\\a.png", ports::ReadStatus::ReadFailed);
    EXPECT_EQ(files.ReadHead(L"C:\\a.png", 3).status, ports::ReadStatus::ReadFailed);
}

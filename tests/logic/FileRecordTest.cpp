/*
 * Exercises the save-file layer: where relative names end up, how integers and raw blocks are laid
 * out, and what a failed save leaves behind. The fixture owns a temporary directory and reads or
 * writes raw bytes in it, so the tests can check the files independently of CReader and CWriter.
 * Two scope guards change process-wide state, the environment and the file-size limit, and restore
 * it on leaving the scope. A save goes to a ".tmp" neighbour first and replaces the real file on
 * Close, and the failure tests at the end depend on that order.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "FileRecord.h"
#include "TempSaveDir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// Every test writes into a fresh directory of its own, never a home directory.
class FileRecordTest : public ::testing::Test {
protected:
    fs::path PathOf(const std::string& name) const { return m_dir / name; }
    Bytes ReadBytes(const std::string& name) const { return m_save.Read(name); }
    void WriteBytes(const std::string& name, const Bytes& bytes) const { m_save.Write(name, bytes); }

    // Must stay declared above m_dir, because members are initialised in declaration order and
    // m_dir is taken from it.
    TempSaveDir m_save{"filerecord"};
    fs::path m_dir = m_save.path();
};

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : m_name(name)
    {
        // Copied into a string before the variable is changed, since setenv and unsetenv may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name))
            m_old = old;
        // No value means unset, which differs from an empty string: that sets the variable to
        // empty.
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* m_name;
    std::optional<std::string> m_old;
};

// Limits the size of any file this process writes, so that a save fails part
// way as on a full disk. Works for root too, unlike file permissions.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // A write beyond the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored, the write fails with an error instead.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard limit stays, because a process without
        // privileges could not raise it again afterwards.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        // The limit goes back first, so there is no moment with a low limit and the old signal
        // handling.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

// The ASSERT returns from this helper only; the calling test runs on. The result of Close is not
// passed on, so callers check what is on disk.
void WriteFile(const std::string& name, const Bytes& bytes)
{
    CWriter writer;
    ASSERT_TRUE(writer.Open(name));
    writer.WriteData(bytes.data(), static_cast<int64_t>(bytes.size()));
    writer.Close();
}

}  // namespace

TEST_F(FileRecordTest, WritableDirectoryFollowsXdgAndIsCreated)
{
    struct Case {
        const char* what;
        std::optional<std::string> xdg;
        std::string expectedBase;  // relative to the test directory
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", (m_dir / "xdg").string(), "xdg/"},
        {"XDG_DATA_HOME with a separator", (m_dir / "xdg2/").string(), "xdg2/"},
        {"XDG_DATA_HOME unset", std::nullopt, "home/.local/share/"},
        {"XDG_DATA_HOME empty", std::string(), "home/.local/share/"},
        {"XDG_DATA_HOME relative, hence invalid", std::string("relative/dir"), "home/.local/share/"},
    };
    // With an empty path the directory is worked out from the environment. It is worked out again
    // on each call, since the loop changes XDG_DATA_HOME without resetting the path.
    SetWritablePath("");
    // Redirected so that the fallback cases create their folders inside the test directory.
    ScopedEnv home("HOME", (m_dir / "home").string());
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        // For the first case this is the test directory plus "/xdg/official-mahjong/". The "xdg2/"
        // case shows that a separator already present is not doubled.
        const std::string expected = m_dir.string() + "/" + c.expectedBase + "official-mahjong/";
        EXPECT_EQ(GetWritablePath(), expected) << c.what;
        EXPECT_TRUE(fs::is_directory(expected)) << c.what;
    }
}

TEST_F(FileRecordTest, SetWritablePathAddsTheSeparator)
{
    SetWritablePath(m_dir.string());
    EXPECT_EQ(GetWritablePath(), m_dir.string() + "/");
    SetWritablePath(m_dir.string() + "/");
    EXPECT_EQ(GetWritablePath(), m_dir.string() + "/");
}

TEST_F(FileRecordTest, IntegersAreFourLittleEndianBytes)
{
    {
        CWriter writer;
        ASSERT_TRUE(writer.Open("ints.save"));
        for (int32_t value : {1, -2, 0x12345678})
            writer.WriteInt(value);
        const unsigned char raw[] = {0xAB, 0x00, 0xCD};
        writer.WriteData(raw, sizeof raw);
        writer.Close();
    }
    // The value -2 is 0xFFFFFFFE, hence FE FF FF FF. The raw block follows with no length or
    // padding: 3 * 4 + 3 = 15 bytes.
    EXPECT_EQ(ReadBytes("ints.save"),
              (Bytes{0x01, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xAB, 0x00, 0xCD}));

    CReader reader;
    ASSERT_TRUE(reader.Open("ints.save"));
    int32_t values[3] = {};
    for (int32_t& value : values)
        reader.ReadInt(&value);
    unsigned char raw[3] = {};
    reader.ReadData(raw, sizeof raw);
    reader.Close();
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], -2);
    EXPECT_EQ(values[2], 0x12345678);
    EXPECT_EQ(Bytes(raw, raw + 3), (Bytes{0xAB, 0x00, 0xCD}));
}

TEST_F(FileRecordTest, OpenForReadingFailsOnMissingFileAndWritingCreatesIt)
{
    CReader reader;
    EXPECT_FALSE(reader.Open("missing.save"));
    CWriter writer;
    EXPECT_TRUE(writer.Open("missing.save"));
    writer.Close();
    EXPECT_TRUE(fs::exists(PathOf("missing.save")));
    EXPECT_EQ(fs::file_size(PathOf("missing.save")), 0u);
    // The same reader is used again, so a failed Open must leave it usable, and an empty file must
    // open successfully.
    EXPECT_TRUE(reader.Open("missing.save"));
}

TEST_F(FileRecordTest, ReadingPastTheEndReplacesOnlyTheBytesThatExist)
{
    struct Case {
        Bytes file;
        int32_t expected;
    };
    // In memory, on a little-endian machine, this is 44 33 22 11. A file holding AA BB replaces
    // the first two bytes, giving AA BB 22 11, which is 0x1122BBAA.
    const int32_t before = 0x11223344;
    const Case cases[] = {
        {{}, before},
        {{0xAA}, 0x112233AA},
        {{0xAA, 0xBB}, 0x1122BBAA},
        {{0xAA, 0xBB, 0xCC}, 0x11CCBBAA},
    };
    for (const Case& c : cases) {
        WriteBytes("short.save", c.file);
        CReader reader;
        ASSERT_TRUE(reader.Open("short.save"));
        int32_t value = before;
        reader.ReadInt(&value);
        EXPECT_EQ(value, c.expected) << c.file.size() << " bytes";
        // The first read has used up whatever the file held, so a second one must leave its target
        // alone.
        int32_t after = 7;
        reader.ReadInt(&after);
        EXPECT_EQ(after, 7);
    }

    WriteBytes("block.save", {1, 2});
    CReader reader;
    ASSERT_TRUE(reader.Open("block.save"));
    unsigned char block[4] = {9, 9, 9, 9};
    reader.ReadData(block, sizeof block);
    EXPECT_EQ(Bytes(block, block + 4), (Bytes{1, 2, 9, 9}));
}

TEST_F(FileRecordTest, DeleteFileRemovesAndIgnoresMissingFiles)
{
    WriteBytes("gone.save", {1});
    DeleteFile("gone.save");
    EXPECT_FALSE(fs::exists(PathOf("gone.save")));
    DeleteFile("gone.save");  // nothing to remove, nothing reported
    DeleteFile("never.save");
    // There is no result to check; the call only has to return when given a null pointer.
    UpdateLoading(nullptr, 3, 6);
}

TEST_F(FileRecordTest, SaveReplacesTheFileAndLeavesNoTemporary)
{
    // Longer than its replacement, so a save that overwrote in place would leave old bytes behind
    // the new three.
    WriteFile("data.save", Bytes(100, 0x11));
    WriteFile("data.save", {1, 2, 3});
    EXPECT_EQ(ReadBytes("data.save"), (Bytes{1, 2, 3}));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

// A save does not look the folder up first: when the folder is gone (or was
// never made), the save makes it, however deep, and reading never does.
TEST_F(FileRecordTest, ASaveMakesAMissingFolder)
{
    const fs::path folder = m_dir / "later" / "deeper";
    SetWritablePath(folder.string());
    CReader reader;
    EXPECT_FALSE(reader.Open("data.save"));
    EXPECT_FALSE(fs::exists(m_dir / "later"));
    WriteFile("data.save", {4, 5});
    EXPECT_TRUE(fs::exists(folder / "data.save"));

    fs::remove_all(m_dir / "later");
    const int failedBefore = FailedWriteCount();
    WriteFile("data.save", {6});
    // Making the folder again is part of a normal save and must not count as a failed write.
    EXPECT_EQ(FailedWriteCount(), failedBefore);
    std::ifstream in(folder / "data.save", std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), (Bytes{6}));
    SetWritablePath(m_dir.string());
}

TEST_F(FileRecordTest, FailedWriteLeavesThePreviousFileIntact)
{
    struct Case {
        const char* what;
        size_t newSize;
        rlim_t limit;
    };
    // Twenty bytes fit into the stream's buffer, so the error appears only on flushing. 42628
    // bytes overrun the buffer, and the error comes up during WriteData.
    const Case cases[] = {
        {"small file, fails when flushed", 20, 8},
        {"large file, fails inside the write", 42628, 4096},
    };
    const Bytes previous(300, 0x5A);
    for (const Case& c : cases) {
        WriteFile("data.save", previous);
        bool replaced = true;
        {
            // The inner scope ends before the checks, because the limit holds for the whole
            // process, including any report the test framework writes.
            ScopedFileSizeLimit limit(c.limit);
            CWriter writer;
            ASSERT_TRUE(writer.Open("data.save"));
            writer.WriteInt(1);
            // WriteInt has already written 4 bytes, so a newSize of 20 leaves 16 here.
            const Bytes fresh(c.newSize - 4, 0x01);
            writer.WriteData(fresh.data(), static_cast<int64_t>(fresh.size()));
            replaced = writer.Close();
        }
        EXPECT_FALSE(replaced) << c.what;
        EXPECT_EQ(ReadBytes("data.save"), previous) << c.what;
        EXPECT_FALSE(fs::exists(PathOf("data.save.tmp"))) << c.what;
    }
}

TEST_F(FileRecordTest, UnopenableTemporaryLeavesThePreviousFileIntact)
{
    WriteFile("data.save", {7, 7, 7});
    fs::create_directory(PathOf("data.save.tmp"));  // blocks the temporary, even for root
    CWriter writer;
    EXPECT_FALSE(writer.Open("data.save"));
    // Writing after a failed Open must be harmless, and Close must still report the failure.
    writer.WriteInt(1);
    EXPECT_FALSE(writer.Close());
    EXPECT_EQ(ReadBytes("data.save"), (Bytes{7, 7, 7}));
}

TEST_F(FileRecordTest, ReadOnlyDirectoryLeavesThePreviousFileIntact)
{
    // Permission bits do not stop root, so the Open below would succeed.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only directories";
    WriteFile("data.save", {7, 7, 7});
    fs::permissions(m_dir, fs::perms::owner_read | fs::perms::owner_exec);
    CWriter writer;
    EXPECT_FALSE(writer.Open("data.save"));
    // Restored before anything else so that the directory can be cleaned up. The check above is an
    // EXPECT, so this line is reached even when it fails.
    fs::permissions(m_dir, fs::perms::owner_all);
    EXPECT_EQ(ReadBytes("data.save"), (Bytes{7, 7, 7}));
}

/*
 * Exercises file reading and writing on real files in the fixture's data folder: capped reads of
 * regular files, replacing writes that use a neighbour named path + ".tmp", and the same rules
 * seen through PlayerPrefs and the cloud files. Tests put an obstacle such as a FIFO, a link or a
 * folder in place first, then check the returned status or value, what is on disk and the logged
 * report.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/cloud/CloudApp.hpp"
#include "engine/cloud/Settings.hpp"
#include "engine/core/PlayerPrefs.hpp"
#include "engine/core/SafeFile.hpp"
#include "tests/support/World.hpp"

namespace {

namespace fs = std::filesystem;
using engine::FileStatus;

class SafeFileTest : public testsupport::WorldTest {
protected:
    std::string In(const std::string& name) const { return DataPath() + "/" + name; }
    // Opening truncates, so a second call on the same path replaces the text. The unnamed stream
    // closes at the end of the statement, so the bytes have reached the file before the engine
    // looks at it.
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // A file that cannot be opened gives empty text, so a comparison with non-empty text also
    // shows that the file exists.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SafeFileTest, ReadsARegularFileWithinTheCapAndTellsAMissingOneApart) {
    Write(In("a.txt"), "hello");
    // The cap equals the length of "hello", so the limit is inclusive.
    auto read = engine::ReadRegularFile(In("a.txt"), 5);
    ASSERT_EQ(read.status, FileStatus::Ok);
    EXPECT_EQ(read.text, "hello");
    auto missing = engine::ReadRegularFile(In("none.txt"), 5);
    EXPECT_EQ(missing.status, FileStatus::Missing);
    // Absence is an ordinary outcome: the error text stays empty, unlike for the refused files
    // below.
    EXPECT_TRUE(missing.error.empty());
}

// Each of these would hang, read without end or trust a file that is not ours.
TEST_F(SafeFileTest, RefusesWhatIsNotASmallRegularFile) {
    const std::string target = In("real.txt");
    Write(target, "x");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // The last case has 1025 bytes against a cap of 1024, one too many. The link to a regular file
    // is refused although its target is small and readable, so the link itself is the reason.
    const Case cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"a link to a regular file", [&](const std::string& p) { fs::create_symlink(target, p); }},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }},
        {"an over-size file", [](const std::string& p) { Write(p, std::string(1025, 'a')); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = In("case" + std::to_string(n++));
        // A fatal assertion inside a maker returns from that lambda only, so the checks below
        // still run for the case.
        c.make(path);
        auto read = engine::ReadRegularFile(path, 1024);
        EXPECT_EQ(read.status, FileStatus::Refused) << c.what;
        EXPECT_FALSE(read.error.empty()) << c.what;
        EXPECT_TRUE(read.text.empty()) << c.what;
    }
}

TEST_F(SafeFileTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const std::string path = In("s.json");
    Write(path, "old");
    // A leftover temporary must be replaced, neither blocking the write nor mixing its text into
    // the result.
    Write(path + ".tmp", "leftover of a crash");
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(path, "new", error, 0600)) << error;
    EXPECT_EQ(Read(path), "new");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // perms::all covers just the read, write and execute bits, so set-id and sticky bits stay out
    // of the comparison with 0600.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SafeFileTest, APlantedLinkAtTheTemporaryIsNeverWrittenThrough) {
    const std::string path = In("s.json");
    const std::string victim = In("victim.txt");
    Write(victim, "keep me");
    fs::create_symlink(victim, path + ".tmp");
    std::string error;
    // Success is required, so the link has to be displaced, not merely detected. Opening it for
    // writing would have followed it and overwritten the victim.
    ASSERT_TRUE(engine::WriteFileAtomically(path, "new", error)) << error;
    EXPECT_EQ(Read(victim), "keep me");
    EXPECT_EQ(Read(path), "new");
    // Renaming the link itself onto the path would leave a link here.
    EXPECT_FALSE(fs::is_symlink(path));
}

TEST_F(SafeFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    const std::string path = In("s.json");
    Write(path, "old");
    // A folder at the temporary name makes the write fail even for a root user, whom permission
    // bits would not stop.
    fs::create_directory(path + ".tmp");
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(path, "new", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read(path), "old");
}

TEST_F(SafeFileTest, PlayerPrefsStoredAsAFifoOrLinkGiveDefaultsWithAReport) {
    const std::string prefs = In("playerprefs.txt");
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain read would
    // hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(prefs.c_str(), 0600), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString("name", "fallback"), "fallback");
    EXPECT_TRUE(log.Contains("PlayerPrefs: not a regular file"));

    // Makes the next read go to the file again, now a link, instead of using what was loaded from
    // the FIFO.
    engine::PlayerPrefs::Reset();
    fs::remove(prefs);
    fs::create_symlink("/dev/zero", prefs);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level", 7), 7);
}

TEST_F(SafeFileTest, PlayerPrefsSaveDoesNotWriteThroughAPlantedLink) {
    const std::string victim = In("victim.txt");
    Write(victim, "keep me");
    fs::create_symlink(victim, In("playerprefs.txt.tmp"));
    engine::PlayerPrefs::SetString("name", "ann");
    engine::PlayerPrefs::Save();
    EXPECT_EQ(Read(victim), "keep me");
    EXPECT_EQ(Read(In("playerprefs.txt")), "name=ann\n");
    // Without this the value could come from memory; after it, "ann" has to be read back from the
    // saved file.
    engine::PlayerPrefs::Reset();
    EXPECT_EQ(engine::PlayerPrefs::GetString("name"), "ann");
}

// A FIFO at the stored sign-in state or the cloud settings would block the start.
TEST_F(SafeFileTest, CloudFilesStoredAsAFifoGiveTheDefaultsWithAReport) {
    // mkfifo does not create missing parent folders.
    fs::create_directories(In("cloud"));
    ASSERT_EQ(::mkfifo(In("cloud/env.json").c_str(), 0600), 0);
    engine::cloud::CloudApp app("env", 1000, "http://127.0.0.1:1");
    EXPECT_FALSE(app.HasLoginState());
    EXPECT_TRUE(log.Contains("The stored sign-in state is refused"));

    ASSERT_EQ(::mkfifo(In("cloud_settings.json").c_str(), 0600), 0);
    auto settings = engine::cloud::Settings::LoadFile(In("cloud_settings.json"));
    // Compared with a default-constructed Settings, so a changed default does not break the test.
    EXPECT_EQ(settings.accountEnvId, engine::cloud::Settings{}.accountEnvId);
    EXPECT_TRUE(log.Contains("Cloud settings file is refused"));
}

}  // namespace

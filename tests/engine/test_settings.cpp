// SettingsStore: values surviving a restart, defaults, reads across types,
// corrupt files set aside, and flushes that never leave a half-written file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <bit>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "tests/engine/TestSupport.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::SettingsStore;
using testsupport::FileSizeLimit;
using testsupport::slurp;
using testsupport::spit;

namespace {

// Exercises the settings store against a real settings.txt in a temporary folder. Setters change
// memory, flush writes the file, and dropping the singleton makes the next access read that file
// again, which stands in for a restart. Tests follow that cycle, or plant damaged files, leftover
// temp files and write limits, then inspect the values, the captured log and the folder's
// contents. The store and the file utilities are process-wide singletons, so the writable path
// must be set before the store is first opened. Folder listings are sorted because directory
// iteration has no fixed order.
std::vector<std::string> folderEntries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class SettingsTest : public ::testing::Test {
protected:
    // The order matters: the path is set on a new FileUtils, and only then is the store reset, so
    // the next instance() opens inside the temporary folder.
    void SetUp() override {
        FileUtils::resetInstance();
        FileUtils::instance().setWritablePath(dir_.string());
        SettingsStore::resetInstance();
    }
    // Drops both singletons so that no state tied to this folder reaches the next test.
    void TearDown() override {
        SettingsStore::resetInstance();
        FileUtils::resetInstance();
    }
    // A fresh store that has to read the file again.
    SettingsStore& reload() {
        // Values set but not flushed are lost here, and references taken from instance() earlier
        // must not be used afterwards.
        SettingsStore::resetInstance();
        return SettingsStore::instance();
    }
    fs::path file() const { return dir_ / "settings.txt"; }

    testsupport::TempFolder folder_{"hairsalon-settings"};
    // Refers to the path held by folder_, so folder_ has to be declared first: members are
    // initialised in declaration order.
    const fs::path& dir_ = folder_.path();
    testsupport::LogCapture log_;
};

TEST_F(SettingsTest, AwkwardKeysAndValuesSurviveARestart) {
    using namespace std::string_literals;
    // Needed for the s suffix, which keeps characters after an embedded nul; a plain literal would
    // end at the nul when turned into a string.
    struct Case {
        std::string key, value;
    };
    // Keys and values hold the characters the file format itself uses: the equals sign, line
    // breaks, backslashes, and text that looks like the header or the END line. Some values, such
    // as "\\n is not a newline \\x41", look like escapes but must come back literally.
    const std::vector<Case> cases = {
        {"plain", "value"},
        {"", "value of the empty key"},
        {"empty value", ""},
        {"a=b", "c=d==e"},
        {"=", "="},
        {"tab\tkey", "tab\tvalue\t"},
        {"line\nkey", "line one\nline two\n"},
        {"cr\r", "\r\n"},
        {"back\\slash", "\\"},
        {"ends with backslash\\", "\\n is not a newline \\x41"},
        {"ünïcødé 日本語", "😀 emoji, ß, ø"},
        {" spaced ", "  both ends  "},
        {"END 3", "END 0"},
        {"HAIRSALON-SETTINGS 1", "#"},
        {"nul\0key"s, "nul\0value\0"s},
        {"\x01\x1f\x7f", "\x02\x7f"},
        {"long", std::string(10000, 'L') + "\n"},
    };
    // All pairs go into one file, so a badly escaped one could also damage its neighbours or the
    // entry count.
    for (const Case& c : cases) SettingsStore::instance().setStringForKey(c.key, c.value);
    ASSERT_TRUE(SettingsStore::instance().flush());

    SettingsStore& again = reload();
    for (const Case& c : cases) {
        EXPECT_TRUE(again.hasKey(c.key)) << c.key;
        // The default "missing" is not among the values, so a lost key cannot pass for a stored
        // one.
        EXPECT_EQ(again.getStringForKey(c.key, "missing"), c.value) << c.key;
    }
    EXPECT_TRUE(log_.lines.empty()) << ::testing::PrintToString(log_.lines);
}

TEST_F(SettingsTest, NumbersSurviveARestartExactly) {
    const int ints[] = {0, 1, -1, 42, INT_MAX, INT_MIN};
    // Covers both zeros, values with no exact decimal form, the extremes of the range and the
    // infinities. 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already
    // 16777216 before it is stored.
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            1.0f / 3.0f,
                            -2.5e-7f,
                            16777217.0f,
                            123456.789f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    SettingsStore& store = SettingsStore::instance();
    for (size_t i = 0; i < std::size(ints); ++i)
        store.setIntegerForKey("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i)
        store.setFloatForKey("f" + std::to_string(i), floats[i]);
    // Kept out of the table because its check is isnan rather than equal bits: a NaN may return
    // with a different payload.
    store.setFloatForKey("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store.flush());

    SettingsStore& again = reload();
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(again.getIntegerForKey("i" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float back = again.getFloatForKey("f" + std::to_string(i), 7.0f);
        // Compares bits because 0.0f == -0.0f is true, so a plain comparison would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i]))
            << floats[i] << " came back as " << back;
    }
    EXPECT_TRUE(std::isnan(again.getFloatForKey("nan", 7.0f)));
}

TEST_F(SettingsTest, KeysNeverWrittenReadAsDefaults) {
    SettingsStore::instance().setIntegerForKey("written", 5);
    ASSERT_TRUE(SettingsStore::instance().flush());
    // The first pass reads the live store, the second one loaded from the file; both must give the
    // same defaults.
    for (const bool reloaded : {false, true}) {
        SettingsStore* store = reloaded ? &reload() : &SettingsStore::instance();
        // Near misses of "written": a prefix, a trailing space, another case and the empty key.
        // Lookup has to match the whole key exactly.
        for (const char* key : {"never", "writte", "written ", "Written", ""}) {
            SCOPED_TRACE(key);
            EXPECT_FALSE(store->hasKey(key));
            EXPECT_EQ(store->getIntegerForKey(key), 0);
            EXPECT_EQ(store->getFloatForKey(key), 0.0f);
            EXPECT_FALSE(store->getBoolForKey(key));
            EXPECT_EQ(store->getStringForKey(key), "");
            EXPECT_EQ(store->getIntegerForKey(key, -9), -9);
            EXPECT_EQ(store->getFloatForKey(key, 2.5f), 2.5f);
            EXPECT_TRUE(store->getBoolForKey(key, true));
            EXPECT_EQ(store->getStringForKey(key, "fallback"), "fallback");
        }
    }
    EXPECT_TRUE(log_.lines.empty()) << ::testing::PrintToString(log_.lines);
}

TEST_F(SettingsTest, ValuesReadAcrossTypes) {
    // Reads use the defaults 7, 1.5 and true, so a wrong fallback shows.
    struct Case {
        const char* name;
        std::function<void(SettingsStore&)> write;
        int asInt;
        float asFloat;
        bool asBool;
        std::string asString;
    };
    // Floats read as ints drop the fraction towards zero, so -2.75 gives -2, and clamp outside the
    // range, so 3e9 gives INT_MAX. As a bool a number is true unless it is zero, so 0.1 is true
    // although its int is 0. Text counts as a number only if all of it parses: "12abc" and " 12"
    // both give the defaults 7 and 1.5.
    const std::vector<Case> cases = {
        {"int 5", [](SettingsStore& s) { s.setIntegerForKey("k", 5); }, 5, 5.0f, true, "5"},
        {"int 0", [](SettingsStore& s) { s.setIntegerForKey("k", 0); }, 0, 0.0f, false, "0"},
        {"int -3", [](SettingsStore& s) { s.setIntegerForKey("k", -3); }, -3, -3.0f, true, "-3"},
        {"float 2.5", [](SettingsStore& s) { s.setFloatForKey("k", 2.5f); }, 2, 2.5f, true, "2.5"},
        {"float -2.75", [](SettingsStore& s) { s.setFloatForKey("k", -2.75f); }, -2, -2.75f, true,
         "-2.75"},
        {"float 0.1", [](SettingsStore& s) { s.setFloatForKey("k", 0.1f); }, 0, 0.1f, true,
         "0.100000001"},
        {"float 3e9", [](SettingsStore& s) { s.setFloatForKey("k", 3e9f); }, INT_MAX, 3e9f, true,
         "3e+09"},
        {"float -3e9", [](SettingsStore& s) { s.setFloatForKey("k", -3e9f); }, INT_MIN, -3e9f, true,
         "-3e+09"},
        {"bool true", [](SettingsStore& s) { s.setBoolForKey("k", true); }, 1, 1.0f, true, "true"},
        {"bool false", [](SettingsStore& s) { s.setBoolForKey("k", false); }, 0, 0.0f, false,
         "false"},
        {"text", [](SettingsStore& s) { s.setStringForKey("k", "abc"); }, 7, 1.5f, true, "abc"},
        {"number then text", [](SettingsStore& s) { s.setStringForKey("k", "12abc"); }, 7, 1.5f,
         true, "12abc"},
        {"padded number", [](SettingsStore& s) { s.setStringForKey("k", " 12"); }, 7, 1.5f, true,
         " 12"},
        {"empty text", [](SettingsStore& s) { s.setStringForKey("k", ""); }, 7, 1.5f, true, ""},
        {"later write wins",
         [](SettingsStore& s) {
             // The second write replaces the type along with the value, so nothing of the string
             // is left for any getter.
             s.setStringForKey("k", "x");
             s.setIntegerForKey("k", 9);
         },
         9, 9.0f, true, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the key "k", so the previous value has to go first.
        SettingsStore::instance().removeAll();
        c.write(SettingsStore::instance());
        ASSERT_TRUE(SettingsStore::instance().flush());
        // Conversions must agree whether the value is still the one set in memory or has been
        // parsed back from text.
        for (const bool reloaded : {false, true}) {
            SettingsStore* store = reloaded ? &reload() : &SettingsStore::instance();
            EXPECT_EQ(store->getIntegerForKey("k", 7), c.asInt);
            EXPECT_EQ(store->getFloatForKey("k", 1.5f), c.asFloat);
            EXPECT_EQ(store->getBoolForKey("k", true), c.asBool);
            EXPECT_EQ(store->getStringForKey("k", "default"), c.asString);
        }
    }
}

TEST_F(SettingsTest, OnlyFlushWrites) {
    SettingsStore::instance().setIntegerForKey("stars", 3);
    EXPECT_FALSE(fs::exists(file()));
    // The reload drops the unsaved value, and with no file to read the key is gone.
    EXPECT_FALSE(reload().hasKey("stars"));

    SettingsStore::instance().setIntegerForKey("stars", 4);
    ASSERT_TRUE(SettingsStore::instance().flush());
    SettingsStore::instance().setIntegerForKey("stars", 5);
    // 5 was set after the flush, so the file still holds 4.
    EXPECT_EQ(reload().getIntegerForKey("stars"), 4);

    SettingsStore::instance().removeAll();
    EXPECT_FALSE(SettingsStore::instance().hasKey("stars"));
    // removeAll empties memory only; the file still has the value until a flush.
    EXPECT_EQ(reload().getIntegerForKey("stars"), 4);
    // The reload above brought the value back, so it has to be removed again before flushing.
    SettingsStore::instance().removeAll();
    ASSERT_TRUE(SettingsStore::instance().flush());
    EXPECT_FALSE(reload().hasKey("stars"));
}

TEST_F(SettingsTest, CorruptFileIsSetAsideAndTheStoreStartsEmpty) {
    SettingsStore::instance().setStringForKey("name", "Mia");
    SettingsStore::instance().setIntegerForKey("level", 2);
    ASSERT_TRUE(SettingsStore::instance().flush());
    const std::string good = slurp(file());

    struct Case {
        std::string name, bytes;
    };
    // A valid file is a header line, key=value lines with escapes, and an END line with the number
    // of entries. The cases break these rules in turn; "wrong count", for example, has one entry
    // but says END 2.
    std::vector<Case> cases = {
        {"garbage", "\x89PNG\r\n\x1a\n\0\0"},
        {"other header", "SETTINGS 1\nname=Mia\nEND 1\n"},
        {"newer version", "HAIRSALON-SETTINGS 2\nname=Mia\nEND 1\n"},
        {"bad escape", "HAIRSALON-SETTINGS 1\nname=M\\qia\nEND 1\n"},
        {"short hex escape", "HAIRSALON-SETTINGS 1\nname=Mia\\x4\nEND 1\n"},
        {"line without =", "HAIRSALON-SETTINGS 1\nname\nEND 1\n"},
        {"wrong count", "HAIRSALON-SETTINGS 1\nname=Mia\nEND 2\n"},
        {"text after end", "HAIRSALON-SETTINGS 1\nname=Mia\nEND 1\nlevel=3\n"},
    };
    // A good file cut anywhere is caught too.
    for (size_t n = 0; n < good.size(); ++n)
        cases.push_back({"cut at " + std::to_string(n), good.substr(0, n)});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder so that the set-aside file gets the suffix 1 in each case.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        spit(file(), c.bytes);
        log_.lines.clear();

        SettingsStore& store = reload();
        EXPECT_FALSE(store.hasKey("name"));
        EXPECT_EQ(store.getIntegerForKey("level", -1), -1);
        // Has to be an ASSERT because the next checks index lines[0].
        ASSERT_EQ(log_.lines.size(), 1u);
        // rfind with position 0 matches only at the start, which makes this a prefix test.
        EXPECT_EQ(log_.lines[0].rfind("SETTINGS: ", 0), 0u) << log_.lines[0];
        EXPECT_NE(log_.lines[0].find("set aside as settings.txt.corrupt-1"), std::string::npos)
            << log_.lines[0];
        // The bad file is moved, not copied: no settings.txt remains, and the bytes checked next
        // are unchanged.
        EXPECT_EQ(folderEntries(dir_), std::vector<std::string>{"settings.txt.corrupt-1"});
        EXPECT_EQ(slurp(dir_ / "settings.txt.corrupt-1"), c.bytes);

        store.setStringForKey("name", "Leo");
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(reload().getStringForKey("name"), "Leo");
        // Still the one line from the first load: the newly written file loads without complaint.
        EXPECT_EQ(log_.lines.size(), 1u);
    }
}

TEST_F(SettingsTest, EarlierSetAsideFilesAreKept) {
    fs::create_directories(dir_);
    // With settings.txt.corrupt-1 present the next file becomes -2, then -3. The contents are
    // compared after the last round, so an overwritten earlier file would show.
    for (int round = 1; round <= 3; ++round) {
        spit(file(), "broken " + std::to_string(round));
        log_.lines.clear();
        EXPECT_FALSE(reload().hasKey("x"));
        ASSERT_EQ(log_.lines.size(), 1u);
        EXPECT_NE(log_.lines[0].find("settings.txt.corrupt-" + std::to_string(round)),
                  std::string::npos)
            << log_.lines[0];
    }
    for (int round = 1; round <= 3; ++round)
        EXPECT_EQ(slurp(dir_ / ("settings.txt.corrupt-" + std::to_string(round))),
                  "broken " + std::to_string(round));
}

TEST_F(SettingsTest, UnreadableFileIsSetAside) {
    // A folder at the file's path cannot be read as a file, whatever the user's permissions. The
    // inner folder shows that it is moved with its contents.
    fs::create_directories(file() / "inner");
    EXPECT_EQ(SettingsStore::instance().getStringForKey("x", "empty"), "empty");
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_NE(log_.lines[0].find("settings.txt.corrupt-1"), std::string::npos) << log_.lines[0];
    EXPECT_TRUE(fs::is_directory(dir_ / "settings.txt.corrupt-1" / "inner"));
    SettingsStore::instance().setBoolForKey("x", true);
    // Works because moving the folder away freed the name settings.txt.
    EXPECT_TRUE(SettingsStore::instance().flush());
    EXPECT_TRUE(reload().getBoolForKey("x"));
}

TEST_F(SettingsTest, FailedFlushKeepsTheOldFileWhole) {
    SettingsStore::instance().setStringForKey("name", "Mia");
    SettingsStore::instance().setIntegerForKey("level", 2);
    ASSERT_TRUE(SettingsStore::instance().flush());
    const std::string old = slurp(file());

    // 200 KiB is far above the 4096-byte limit set below, so the write has to fail part-way.
    SettingsStore::instance().setStringForKey("name", std::string(200 * 1024, 'z'));
    SettingsStore::instance().setIntegerForKey("level", 3);
    bool flushed = true;
    {
        // The limit lasts for this block only, so the checks and the later reload run without it.
        FileSizeLimit limit(4096);
        flushed = SettingsStore::instance().flush();
    }
    EXPECT_FALSE(flushed);
    EXPECT_EQ(slurp(file()), old);
    // A failed flush also clears up its own temp file, leaving just the old settings.
    EXPECT_EQ(folderEntries(dir_), std::vector<std::string>{"settings.txt"});
    // The reload discards the unsaved values, and both old values have to come back together.
    EXPECT_EQ(reload().getStringForKey("name"), "Mia");
    EXPECT_EQ(SettingsStore::instance().getIntegerForKey("level"), 2);
}

// A write killed part-way (the kernel ends the process when the file passes
// its size limit), at several points of the new file: the old settings stay
// whole and load as they were; the new ones are all there after a whole write.
TEST_F(SettingsTest, AProcessKilledMidWriteLeavesTheOldSettingsWhole) {
    SettingsStore::instance().setStringForKey("name", "Mia");
    SettingsStore::instance().setIntegerForKey("level", 2);
    ASSERT_TRUE(SettingsStore::instance().flush());
    const std::string old = slurp(file());
    // The new file is over 5000 bytes because of its name value, so even the largest limit, 4000,
    // stops it part-way.
    for (const rlim_t cut : {rlim_t(1), rlim_t(old.size() / 2), rlim_t(old.size()), rlim_t(4000)}) {
        SCOPED_TRACE(cut);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The fork gave the child its own copy of memory, so what it sets here never reaches
            // the parent's store.
            SettingsStore& store = reload();
            store.setStringForKey("name", std::string(5000, 'z'));
            store.setIntegerForKey("level", 3);
            rlimit limit{cut, cut};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_DFL);
            // With the signal's default action restored, passing the limit kills the process; were
            // the signal ignored, the write would merely return an error.
            store.flush();
            std::_Exit(0);  // not reached: the write past the limit ends the process
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that got through the write would exit with status 0, and the case would prove
        // nothing about an interrupted write.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not stopped mid-write";
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        // Read straight from disk before the store is opened again, so it shows what the killed
        // process left behind.
        EXPECT_EQ(slurp(file()), old);
        EXPECT_EQ(reload().getStringForKey("name"), "Mia");
        EXPECT_EQ(SettingsStore::instance().getIntegerForKey("level"), 2);
        EXPECT_TRUE(log_.lines.empty()) << log_.lines.front();
        EXPECT_EQ(folderEntries(dir_), std::vector<std::string>{"settings.txt"})
            << "the killed write's temp file is removed when the store opens";
    }
    SettingsStore::instance().setIntegerForKey("level", 3);
    ASSERT_TRUE(SettingsStore::instance().flush());
    EXPECT_EQ(reload().getIntegerForKey("level"), 3);
    EXPECT_EQ(SettingsStore::instance().getStringForKey("name"), "Mia");
}

// Opening the store removes its own stale temp files and nothing else.
TEST_F(SettingsTest, OpeningRemovesOnlyItsOwnStaleTempFiles) {
    spit(file(), "HAIRSALON-SETTINGS 1\nname=Mia\nEND 1\n");
    const std::vector<std::string> stale = {"settings.txt.tmp-4242-1", "settings.txt.tmp-7-19"};
    // Removal needs the full form settings.txt.tmp-number-number. These names fail it by another
    // base name, absent or non-numeric parts, or text before or after; settings.txt itself and the
    // set-aside file must stay too.
    const std::vector<std::string> kept = {
        "other.txt.tmp-4242-1",     "settings.txt",           "settings.txt.corrupt-1",
        "settings.txt.tmp-",        "settings.txt.tmp-12-3.keep", "settings.txt.tmp-12x-3",
        "settings.txt.tmp-4242",    "xsettings.txt.tmp-1-2",
    };
    for (const std::string& name : stale) spit(dir_ / name, "HAIRSALON-SETT");
    for (const std::string& name : kept)
        if (name != "settings.txt") spit(dir_ / name, "mine");
    // The name fits the pattern exactly, so only the check that it is a regular file can spare it.
    fs::create_directory(dir_ / "settings.txt.tmp-5-5");

    EXPECT_EQ(reload().getStringForKey("name"), "Mia");
    std::vector<std::string> expected = kept;
    expected.push_back("settings.txt.tmp-5-5");  // a folder, not a temp file
    // folderEntries returns sorted names, so the expected list has to be sorted as well.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folderEntries(dir_), expected);
    EXPECT_EQ(slurp(dir_ / "settings.txt.tmp-12x-3"), "mine");
}

// A full disk or a folder without write permission: the flush fails with a
// logged reason, the values stay in memory, the stored file is untouched, and
// a later flush with room writes everything.
TEST_F(SettingsTest, AFailedWriteKeepsTheValuesInMemoryAndTheFileAsItWas) {
    struct Case {
        const char* name;
        bool readOnlyFolder;  // else the disk is full after 16 bytes
        const char* reason;
    } cases[] = {
        {"disk full", false, "File too large"},
        {"read-only folder", true, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case starts from the file the first one left, so name and level are set again
        // before old is read.
        SettingsStore& store = reload();
        store.setStringForKey("name", "Mia");
        store.setIntegerForKey("level", 2);
        ASSERT_TRUE(store.flush());
        const std::string old = slurp(file());
        log_.lines.clear();

        store.setStringForKey("name", "Leo");
        store.setIntegerForKey("stars", 5);
        bool flushed = true;
        {
            // Optionals let each case switch on just one obstacle, and both end with the block.
            std::optional<FileSizeLimit> full;
            std::optional<testsupport::PermissionsBind> bind;
            if (c.readOnlyFolder) {
                bind.emplace();
                // Without write permission on the folder no new file can be created in it, which
                // stops the temp file.
                fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
            } else {
                // 16 bytes end inside the header line, so not even the first line fits.
                full.emplace(16);
            }
            flushed = store.flush();
            // Restored before the checks, which read the folder and flush again; in the disk-full
            // case it does no harm.
            fs::permissions(dir_, fs::perms::owner_all);
        }
        EXPECT_FALSE(flushed);
        ASSERT_EQ(log_.lines.size(), 1u);
        EXPECT_EQ(log_.startingWith("FILES: cannot write \"" + file().string() + "\""), 1);
        EXPECT_NE(log_.lines[0].find(c.reason), std::string::npos) << log_.lines[0];
        EXPECT_EQ(store.getStringForKey("name"), "Leo") << "the game goes on with its values";
        EXPECT_EQ(store.getIntegerForKey("stars"), 5);
        EXPECT_EQ(slurp(file()), old);
        EXPECT_EQ(folderEntries(dir_), std::vector<std::string>{"settings.txt"});

        // Nothing is set again before this second flush, so the store must still know it has
        // unsaved values after the failure.
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(reload().getStringForKey("name"), "Leo");
        EXPECT_EQ(SettingsStore::instance().getIntegerForKey("stars"), 5);
        // level was not touched after the first flush; it has to be in the new file too, since a
        // flush writes all values.
        EXPECT_EQ(SettingsStore::instance().getIntegerForKey("level"), 2);
    }
}

}  // namespace

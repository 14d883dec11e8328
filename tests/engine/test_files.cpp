// FileUtils: default folders from the environment, the writable folder made
// on demand, path resolution, whole-file reads and atomic writes.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/TestSupport.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using testsupport::EnvVar;
using testsupport::FileSizeLimit;
using testsupport::slurp;
using testsupport::spit;

namespace {

// Every entry below a folder, with file contents, to compare before and after.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    // The map sorts entries by relative path, so two snapshots compare equal whatever order the
    // folder iterator visits them in.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        out[fs::relative(e.path(), root).string()] =
            e.is_regular_file() ? slurp(e.path()) : std::string("<dir>");
    return out;
}

// FileUtils is one shared instance that remembers its folders, so it is reset on both sides of
// each test to keep a path set in one from reaching another.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::resetInstance(); }
    void TearDown() override { FileUtils::resetInstance(); }
    std::string at(const std::string& relative) const { return (root_ / relative).string(); }

    testsupport::TempFolder folder_{"hairsalon-files"};
    // Bound to the path held by folder_, so it must stay declared after it: members are
    // initialised in declaration order.
    const fs::path& root_ = folder_.path();
};

TEST_F(FileUtilsTest, WritableFolderComesFromTheEnvironmentAndIsCreatedOnDemand) {
    struct Case {
        const char* writable;  // relative to the test folder; null = unset
        const char* xdg;       // "rel:" keeps the value relative
        const char* home;
        const char* expected;  // relative to the test folder
    };
    // HAIRSALON_WRITABLE wins and is used as given; XDG_DATA_HOME and then HOME get a subfolder
    // appended. An empty value counts as unset, so {"", "x", "h"} ends in x/hairsalon/. A relative
    // XDG_DATA_HOME is passed over, so "rel:relative/data" with home "h" ends in
    // h/.local/share/hairsalon/.
    const Case cases[] = {
        {"w/sub", "x", "h", "w/sub/"},
        {"w/", nullptr, nullptr, "w/"},
        {nullptr, "x/data", "h", "x/data/hairsalon/"},
        {"", "x", "h", "x/hairsalon/"},
        {nullptr, "rel:relative/data", "h", "h/.local/share/hairsalon/"},
        {nullptr, nullptr, "h/", "h/.local/share/hairsalon/"},
        {nullptr, "", "deep/home", "deep/home/.local/share/hairsalon/"},
    };
    for (const Case& c : cases) {
        // Keeps unset (nullopt) apart from set but empty, and makes other values absolute unless
        // marked: "x/data" lands under the test folder, while "rel:relative/data" becomes plain
        // "relative/data".
        auto value = [&](const char* v) -> std::optional<std::string> {
            if (!v) return std::nullopt;
            const std::string s(v);
            if (s.empty()) return s;
            if (s.rfind("rel:", 0) == 0) return s.substr(4);
            return at(s);
        };
        const auto w = value(c.writable), x = value(c.xdg), h = value(c.home);
        EnvVar ew("HAIRSALON_WRITABLE", w ? w->c_str() : nullptr);
        EnvVar ex("XDG_DATA_HOME", x ? x->c_str() : nullptr);
        EnvVar eh("HOME", h ? h->c_str() : nullptr);
        // Comes after the variables are set, so the next instance() works from them and not from
        // the previous case's folder.
        FileUtils::resetInstance();

        const std::string expected = at(c.expected);
        SCOPED_TRACE(expected);
        // If the folder were there already, the is_directory check below would pass without
        // getWritablePath having made anything.
        EXPECT_FALSE(fs::exists(expected));
        EXPECT_EQ(FileUtils::instance().getWritablePath(), expected);
        EXPECT_TRUE(fs::is_directory(expected));
        // The second case expects w/ to be absent although the first has just made w/sub, so the
        // tree is emptied between cases.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
}

TEST_F(FileUtilsTest, SetWritablePathAddsTheSlashAndRecreatesARemovedFolder) {
    FileUtils& files = FileUtils::instance();
    files.setWritablePath(at("a/b/c"));
    EXPECT_EQ(files.getWritablePath(), at("a/b/c/"));
    fs::remove_all(at("a"));
    EXPECT_EQ(files.getWritablePath(), at("a/b/c/"));
    EXPECT_TRUE(fs::is_directory(at("a/b/c")));
}

TEST_F(FileUtilsTest, AssetsPathAndFullPaths) {
    {
        EnvVar assets("HAIRSALON_ASSETS", nullptr);
        FileUtils::resetInstance();
        EXPECT_EQ(FileUtils::instance().getAssetsPath(), "assets/");
    }
    {
        EnvVar assets("HAIRSALON_ASSETS", "/opt/game/data");
        FileUtils::resetInstance();
        EXPECT_EQ(FileUtils::instance().getAssetsPath(), "/opt/game/data/");
    }
    // Fetched after the last reset, so that it refers to the instance now in use.
    FileUtils& files = FileUtils::instance();
    files.setAssetsPath("res");
    struct Case {
        const char* name;
        const char* expected;
    };
    // An absolute name gets no prefix, and an empty one stays empty instead of turning into the
    // assets folder itself.
    const Case cases[] = {
        {"images/chair.png", "res/images/chair.png"},
        {"a b/ü.mp3", "res/a b/ü.mp3"},
        {"/abs/hair.png", "/abs/hair.png"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(files.fullPathForFilename(c.name), c.expected) << c.name;
}

TEST_F(FileUtilsTest, ReadsWhatItWroteAndRejectsWhatIsNotAFile) {
    FileUtils& files = FileUtils::instance();
    // The explicit length is needed because the string starts with a zero byte; without it the
    // constructor would stop there and give an empty string. The bytes also catch line-end
    // translation and a cut at the last zero.
    const std::string bytes("\0\xff\r\n tail\n\0", 11);
    const std::string target = at("blob.bin");
    ASSERT_TRUE(files.writeFileAtomically(target, bytes));
    EXPECT_TRUE(files.isFileExist(target));
    EXPECT_EQ(files.readFile(target), bytes);

    ASSERT_TRUE(files.writeFileAtomically(at("empty"), ""));
    EXPECT_TRUE(files.isFileExist(at("empty")));
    // An empty file reads as an empty string, which differs from the nullopt that stands for
    // failure.
    EXPECT_EQ(files.readFile(at("empty")), std::string());

    fs::create_directories(at("folder"));
    // A folder exists on disk but still counts as no file, and so does the empty path.
    for (const std::string& p : {at("missing.txt"), at("folder"), std::string()}) {
        EXPECT_FALSE(files.isFileExist(p)) << p;
        EXPECT_EQ(files.readFile(p), std::nullopt) << p;
    }
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNothingElse) {
    FileUtils& files = FileUtils::instance();
    const std::string target = at("save.txt");
    // The old content is far longer than the new, so writing over it without truncation would
    // leave a tail of 'o' behind.
    spit(target, std::string(5000, 'o'));
    ASSERT_TRUE(files.writeFileAtomically(target, "new"));
    EXPECT_EQ(slurp(target), "new");
    EXPECT_EQ(snapshot(root_), (std::map<std::string, std::string>{{"save.txt", "new"}}));
}

TEST_F(FileUtilsTest, FailedAtomicWriteLeavesTheFolderAsItWas) {
    struct Case {
        const char* name;
        std::function<std::string()> prepare;  // returns the target path
        std::string bytes;
        rlim_t sizeLimit;  // 0: none
    };
    // 262144 bytes against a limit of 4096 lets the write begin and then fail partway.
    const std::string big(256 * 1024, 'n');
    const std::vector<Case> cases = {
        {"folder missing", [&] { return at("nowhere/save.txt"); }, "x", 0},
        {"target is a folder",
         [&] {
             fs::create_directories(at("save.txt"));
             spit(at("save.txt/inner"), "keep");
             return at("save.txt");
         },
         "x", 0},
        {"write cut short",
         [&] {
             spit(at("save.txt"), "old content");
             return at("save.txt");
         },
         big, 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_);
        fs::create_directories(root_);
        const std::string target = c.prepare();
        // Taken after prepare, so that the old file or folder belongs to the state that must
        // survive.
        const auto before = snapshot(root_);
        testsupport::LogCapture logs;
        bool ok = true;
        {
            // The optional lets a case run without a limit, and the block ends the limit's life
            // right after the write, before the checks.
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(c.sizeLimit);
            ok = FileUtils::instance().writeFileAtomically(target, c.bytes);
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(snapshot(root_), before);
        // Asserted, because the next check indexes the first line. That check tests only how the
        // line starts, so text may follow the path.
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_EQ(logs.lines[0].rfind("FILES: cannot write \"" + target + "\"", 0), 0u)
            << logs.lines[0];
    }
}

}  // namespace

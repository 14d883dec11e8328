// The game executable's command line: modes, values, refusals and the
// environment's folders behind the flags.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"

using host::CommandLine;
using Mode = CommandLine::Mode;

// Each row is parsed from scratch and compared field by field, so a row also pins the defaults of
// what it leaves out: window mode, 10 seconds and empty paths.
TEST(CommandLineFlags, GoodArgumentsChooseTheMode) {
    // The rows fix the precedence. --seconds alone already means headless, --script wins over
    // --headless, the later of two --assets wins, and --help wins even beside an unknown flag or a
    // --script without a value.
    struct Case {
        std::vector<std::string> args;
        Mode mode;
        double seconds;
        const char* script;
        const char* assets;
        const char* writable;
    } cases[] = {
        {{}, Mode::Window, 10, "", "", ""},
        {{"--headless"}, Mode::Headless, 10, "", "", ""},
        {{"--headless", "--seconds", "2.5"}, Mode::Headless, 2.5, "", "", ""},
        {{"--seconds=0"}, Mode::Headless, 0, "", "", ""},
        {{"--script", "play.txt"}, Mode::Script, 10, "play.txt", "", ""},
        {{"--headless", "--script=a b.txt"}, Mode::Script, 10, "a b.txt", "", ""},
        {{"--assets", "/art", "--writable", "/save"}, Mode::Window, 10, "", "/art", "/save"},
        {{"--writable=/w", "--headless", "--assets=/a"}, Mode::Headless, 10, "", "/a", "/w"},
        {{"--assets", "/one", "--assets", "/two"}, Mode::Window, 10, "", "/two", ""},
        {{"--help", "--bogus"}, Mode::Help, 10, "", "", ""},
        {{"--bogus", "--script", "--help"}, Mode::Help, 10, "", "", ""},
        {{"-h"}, Mode::Help, 10, "", "", ""},
    };
    for (const Case& c : cases) {
        CommandLine line;
        std::string error;
        // A refused row ends the test here, as the fields compared below would mean nothing.
        ASSERT_TRUE(host::parseCommandLine(c.args, line, error)) << error;
        EXPECT_EQ(line.mode, c.mode) << testing::PrintToString(c.args);
        // Exact comparison of doubles is fine here: 0, 2.5 and 10 have exact binary forms.
        EXPECT_EQ(line.seconds, c.seconds) << testing::PrintToString(c.args);
        EXPECT_EQ(line.scriptFile, c.script) << testing::PrintToString(c.args);
        EXPECT_EQ(line.assetsPath, c.assets) << testing::PrintToString(c.args);
        EXPECT_EQ(line.writablePath, c.writable) << testing::PrintToString(c.args);
    }
}

TEST(CommandLineFlags, BadArgumentsAreRefusedWithAReason) {
    // A quoted argument is made printable and short: the escape byte comes out as the four
    // characters \x1B, and 1000 x's become 60 x's and "...". A number must be used up whole and be
    // in range, so "5s", "-1" and "1e300" are refused alike.
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"--bogus"}, "unknown argument \"--bogus\""},
        {{"play.txt"}, "unknown argument \"play.txt\""},
        {{"--headless=1"}, "--headless takes no value"},
        {{"--script"}, "--script needs a value"},
        {{"--assets="}, "--assets needs a value"},
        {{"--seconds", "ten"}, "--seconds needs a number"},
        {{"--seconds", "-1"}, "--seconds needs a number"},
        {{"--seconds", "1e300"}, "--seconds needs a number"},
        {{"--seconds", "5s"}, "--seconds needs a number"},
        {{"--seconds", "+-1"}, "--seconds needs a number"},
        {{"--script", "a.txt", "--seconds", "3"}, "exclude each other"},
        {{"--\x1b[31mred"}, "unknown argument \"--\\x1B[31mred\""},
        {{std::string(1000, 'x')}, "unknown argument \"" + std::string(60, 'x') + "...\""},
        {{"--seconds", std::string(100, '9')}, "not \"" + std::string(60, '9') + "...\""},
    };
    for (const Case& c : cases) {
        CommandLine line;
        std::string error;
        EXPECT_FALSE(host::parseCommandLine(c.args, line, error)) << testing::PrintToString(c.args);
        // reason is only a part of the message, so the wording around it may change freely.
        EXPECT_NE(error.find(c.reason), std::string::npos)
            << testing::PrintToString(c.args) << " -> " << error;
    }
}

TEST(CommandLineFlags, TheEnvironmentFillsOnlyWhatTheFlagsLeftEmpty) {
    // The last argument 1 overwrites a value the caller's shell may have set.
    setenv("HAIRSALON_ASSETS", "/env/art", 1);
    setenv("HAIRSALON_WRITABLE", "/env/save", 1);
    // flagged gets an assets path but no writable one, so it shows both a kept flag and a filled
    // gap.
    CommandLine flagged, bare;
    std::string error;
    ASSERT_TRUE(host::parseCommandLine({"--assets", "/flag/art"}, flagged, error));
    ASSERT_TRUE(host::parseCommandLine({}, bare, error));
    // The environment comes after parsing, when an empty path means that no flag gave one.
    host::applyEnvironment(flagged);
    host::applyEnvironment(bare);
    // Unset before the checks, so that the variables do not reach later tests in this process.
    unsetenv("HAIRSALON_ASSETS");
    unsetenv("HAIRSALON_WRITABLE");

    EXPECT_EQ(flagged.assetsPath, "/flag/art");
    // The source is the name of the flag or variable that supplied the path.
    EXPECT_EQ(flagged.assetsSource, "--assets");
    EXPECT_EQ(bare.assetsSource, "HAIRSALON_ASSETS");
    EXPECT_EQ(flagged.writablePath, "/env/save");
    EXPECT_EQ(bare.assetsPath, "/env/art");
    EXPECT_EQ(bare.writablePath, "/env/save");
}

TEST(CommandLineFlags, UsageNamesEveryFlag) {
    const std::string usage = host::usageText("hairsalon");
    // A plain substring search, so the layout of the usage text is left open.
    for (const char* flag : {"--headless", "--seconds", "--script", "--assets", "--writable", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

// The placeholder set as the game needs it: every sound and picture name the
// game's code plays or shows is listed; every listed sound is a WAV clip in
// the asset folder (tones short and distinct, loops seamless, voices spoken
// when espeak-ng is there); and make_sounds itself on small lists: voices
// skipped without a speech program, a malformed line named, names that left
// the list removed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// One sound of a list: its name and kind word ("voice", "tone", "loop").
struct Listed {
    std::string name;
    std::string kind;
};

// Reads lines of the form name|kind:detail. "BG.mp3|loop:music" gives the name BG.mp3 and the kind
// loop; a line with no bar, such as "plain.m4a", is a tone. Blank lines and lines starting with #
// are passed over.
std::vector<Listed> soundList() {
    std::vector<Listed> out;
    std::ifstream in(fs::path(HAIRSALON_SOURCE_DIR) / "assets" / "sounds.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto bar = line.find('|');
        std::string kind = bar == std::string::npos ? "tone" : line.substr(bar + 1);
        // When bar or the colon is not found, npos makes substr take the whole text, so neither
        // case needs a branch.
        out.push_back({line.substr(0, bar), kind.substr(0, kind.find(':'))});
    }
    return out;
}

// Collects the names in the manifest and those of the files anywhere below assets/static. Folders
// are dropped, since the code is matched by bare file name.
std::set<std::string> pictureNames() {
    std::set<std::string> out;
    std::ifstream in(fs::path(HAIRSALON_SOURCE_DIR) / "assets" / "manifest.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.insert(line.substr(0, line.find('|')));
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(HAIRSALON_SOURCE_DIR) /
                                                              "assets" / "static"))
        out.insert(entry.path().filename().string());
    return out;
}

// Whole-name literals ("x.png", "y.mp3") in the game's sources; names made
// with a format ("%d") are left out.
std::set<std::string> literalsInGameCode(const std::string& endings) {
    // endings is a regex alternative such as "mp3|m4a". Group 1 is the whole name without its
    // quotes, and a name containing % cannot match.
    const std::regex literal("\"([^\"%]+\\.(" + endings + "))\"");
    std::set<std::string> out;
    for (const char* folder : {"Classes", "jni"})
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(HAIRSALON_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            // Kept in a variable because the regex iterators point into this string while the loop
            // runs.
            const std::string text = testsupport::slurp(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), literal);
                 it != std::sregex_iterator(); ++it)
                out.insert((*it)[1].str());
        }
    return out;
}

// A 16-bit PCM WAV as samples in -1 .. 1, or nothing.
struct Clip {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  // the first channel
    // Only one channel is stored, so samples divided by rate is the length whatever the channel
    // count. A rate of 0 gives 0 instead of a division by zero.
    double seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

// Walks the file's chunks until it meets 16-bit sample data, and returns nothing if the header is
// wrong or no such data follows a format chunk.
std::optional<Clip> readWav(const fs::path& path) {
    const std::string b = testsupport::slurp(path);
    // Little-endian reads. The bytes go through uint8_t first, because a negative char would
    // otherwise fill the upper bits with ones. Neither reader checks its position, so callers must
    // stay inside the file.
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
               uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
    };
    auto u16 = [&](size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return {};
    Clip clip;
    int bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        // Cut to what is left of the file, so a chunk that claims more than is there is read up to
        // the end and not beyond.
        const size_t size = std::min<size_t>(u32(at + 4), b.size() - at - 8);
        if (id == "fmt " && size >= 16) {
            // The chunk's content starts at at + 8, after its name and size; channels, rate and
            // bits lie 2, 4 and 14 bytes into it.
            clip.channels = u16(at + 10);
            clip.rate = static_cast<int>(u32(at + 12));
            bits = u16(at + 22);
        } else if (id == "data" && bits == 16 && clip.channels > 0) {
            // One sample for every channel: 4 bytes for stereo, of which the loop reads the first
            // two. An incomplete frame at the end is dropped.
            const size_t frame = 2 * static_cast<size_t>(clip.channels);
            for (size_t i = 0; i + frame <= size; i += frame)
                clip.samples.push_back(int16_t(u16(at + 8 + i)) / 32768.0f);
            return clip;
        }
        // Chunks are padded to an even length, so one of 5 bytes moves the position by 8 + 5 + 1 =
        // 14.
        at += 8 + size + (size & 1);
    }
    return {};
}

// Empty when the variable is unset, which lets the caller skip its test instead of failing.
std::string assetFolder() {
    const char* assets = std::getenv("HAIRSALON_ASSETS");
    return assets ? assets : "";
}

bool speechProgramInstalled() { return std::system("command -v espeak-ng >/dev/null 2>&1") == 0; }

// Runs make_sounds with arguments; its exit status and everything it wrote.
struct ToolRun {
    // Stays -1 when the program could not be started or did not end by itself, so it differs from
    // any real exit status.
    int status = -1;
    std::string output;
};
ToolRun makeSounds(const std::string& arguments) {
    ToolRun run;
    // The arguments reach the shell as they stand, so callers must quote their paths. Error output
    // is joined to the normal output, because the tests look for messages in either.
    const std::string command = std::string("'") + MAKE_SOUNDS_PROGRAM + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    // Closed only after everything has been read; pclose waits for the program and returns its
    // wait status, from which the exit code is taken.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Single quotes keep blanks in a path together for the shell. The path itself must not contain a
// single quote.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(PlaceholderSet, EverySoundAndPictureTheGameNamesIsListed) {
    std::set<std::string> sounds;
    for (const Listed& s : soundList()) sounds.insert(s.name);
    for (const std::string& name : literalsInGameCode("mp3|m4a"))
        EXPECT_TRUE(sounds.count(name)) << "\"" << name << "\" is not in assets/sounds.txt";
    const std::set<std::string> pictures = pictureNames();
    for (const std::string& name : literalsInGameCode("png|plist")) {
        // Particle files are not in the picture manifest; they are looked up directly in their own
        // folder.
        if (fs::path(name).extension() == ".plist") {
            EXPECT_TRUE(fs::exists(fs::path(HAIRSALON_SOURCE_DIR) / "assets" / "particles" / name))
                << name;
            continue;
        }
        if (name == "Image_Save.png") continue;  // the share's own output
        EXPECT_TRUE(pictures.count(name)) << "\"" << name << "\" is not in assets/manifest.txt";
    }
}

TEST(PlaceholderSet, EveryListedSoundIsAClipOfItsKind) {
    const std::string assets = assetFolder();
    if (assets.empty()) GTEST_SKIP() << "no HAIRSALON_ASSETS folder";
    const bool voices = speechProgramInstalled();
    // The tones seen so far. Each new tone is compared with all of them before it is added, so
    // every pair is compared once.
    std::map<std::string, std::vector<float>> tones;
    for (const Listed& s : soundList()) {
        SCOPED_TRACE(s.name);
        const fs::path path = fs::path(assets) / s.name;
        if (s.kind == "voice" && !voices) continue;
        const std::optional<Clip> clip = readWav(path);
        ASSERT_TRUE(clip.has_value()) << "no WAV clip at " << path;
        ASSERT_FALSE(clip->samples.empty());
        float peak = 0;
        for (float v : clip->samples) peak = std::max(peak, std::fabs(v));
        // Samples lie between -1 and 1, so this asks for at least a twentieth of full loudness at
        // the loudest point.
        EXPECT_GT(peak, 0.05f) << "audible";
        EXPECT_LE(peak, 1.0f);
        if (s.kind == "tone") {
            EXPECT_LT(clip->seconds(), 1.0);
            for (const auto& [other, samples] : tones)
                EXPECT_NE(samples, clip->samples) << "sounds the same as " << other;
            tones[s.name] = clip->samples;
        } else if (s.kind == "loop") {
            EXPECT_GE(clip->seconds(), 1.0);
            // The wrap from the last sample to the first is no bigger a step
            // than the clip takes anywhere inside.
            const auto& v = clip->samples;
            float largest = 0;
            // The largest step between neighbouring samples. A loop whose jump from end to start
            // is greater than this would click at each repeat.
            for (size_t i = 1; i < v.size(); ++i) largest = std::max(largest, std::fabs(v[i] - v[i - 1]));
            EXPECT_LE(std::fabs(v.front() - v.back()), largest);
        } else {
            EXPECT_GT(clip->seconds(), 0.2) << "spoken";
        }
    }
}

// Gives each test a folder of its own with a list file and an output folder. The members are
// initialised in the order they are declared, and dir_ and out_ depend on the ones before them, so
// that order has to stay.
class MakeSoundsTest : public ::testing::Test {
protected:
    void list(const std::string& text) { testsupport::spit(dir_ / "sounds.txt", text); }
    // extra is appended unquoted, so it can carry an option together with its value.
    ToolRun run(const std::string& extra = "") {
        return makeSounds(quoted(dir_ / "sounds.txt") + " " + quoted(out_) + " " + extra);
    }
    testsupport::TempFolder folder_{"hairsalon-make-sounds"};
    const fs::path& dir_ = folder_.path();
    const fs::path out_ = dir_ / "out";
};

TEST_F(MakeSoundsTest, WithoutASpeechProgramVoicesAreSkippedAndTheRestWritten) {
    list("# a comment\n\nBG.mp3|loop:music\nhello there.mp3|voice\nclick.mp3|tone:click\n"
         "plain.m4a\n");
    for (const std::string& speaker : {std::string(), std::string("--espeak /no/such/speaker")}) {
        SCOPED_TRACE(speaker.empty() ? "no program" : "a program that is not there");
        // Removed before each round, or the second would find the files the first one wrote.
        fs::remove_all(out_);
        const ToolRun r = run(speaker);
        EXPECT_EQ(r.status, 0) << r.output;
        // The list holds exactly one voice, and skipping it still counts as success.
        EXPECT_NE(r.output.find("1 voice lines skipped"), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(out_ / "hello there.mp3"));
        for (const char* name : {"BG.mp3", "click.mp3", "plain.m4a"})
            EXPECT_TRUE(readWav(out_ / name).has_value()) << name;
    }
}

TEST_F(MakeSoundsTest, VoicesAreSpokenFromTheirWordsOrTheirName) {
    // A stand-in speaker that records its words and writes a short WAV.
    const fs::path speaker = dir_ / "speaker.sh";
    const fs::path words = dir_ / "words.txt";
    testsupport::spit(dir_ / "voice.wav", testsupport::silentWav(8000));
    // The script shifts through its arguments until one is left, noting the one after -w as the
    // output file. The last argument is the text to speak, which it appends to words.txt before
    // copying the ready WAV to the output.
    testsupport::spit(speaker, "#!/bin/sh\nout=\nwhile [ $# -gt 1 ]; do\n"
                               "  if [ \"$1\" = -w ]; then out=$2; fi; shift\ndone\n"
                               "echo \"$1\" >> " + quoted(words) + "\ncp " +
                                   quoted(dir_ / "voice.wav") + " \"$out\"\n");
    fs::permissions(speaker, fs::perms::owner_all);
    list("great job.mp3|voice\nthats  so_nice.mp3|voice\nhair dryer plz.mp3|voice:hair dryer please\n");
    const ToolRun r = run("--espeak " + quoted(speaker));
    EXPECT_EQ(r.status, 0) << r.output;
    // The text after the colon replaces the name. Without it the name is spoken, with underscores
    // and repeated blanks turned into single blanks: "thats  so_nice" becomes "thats so nice".
    EXPECT_EQ(testsupport::slurp(words), "great job\nthats so nice\nhair dryer please\n");
    for (const char* name : {"great job.mp3", "thats  so_nice.mp3", "hair dryer plz.mp3"})
        EXPECT_TRUE(readWav(out_ / name).has_value()) << name;
}

TEST_F(MakeSoundsTest, MalformedLinesAreNamedAndNothingIsWritten) {
    // An unknown kind, a loop without its sort, an unknown tone, a name with a folder in it and an
    // empty name.
    const char* bad[] = {"x.mp3|song\n", "x.mp3|loop\n", "x.mp3|tone:whistle\n", "a/b.mp3|tone\n",
                         "|tone\n"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        fs::remove_all(out_);
        list(std::string("ok.mp3|tone\n") + line);
        const ToolRun r = run();
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.output.find("sounds.txt:2: "), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(out_ / "ok.mp3"));
    }
    // Wrong arguments give status 2, apart from the 1 of a faulty list.
    EXPECT_EQ(makeSounds("only-one-argument").status, 2);
}

TEST_F(MakeSoundsTest, NamesThatLeaveTheListAreRemoved) {
    list("a.mp3|tone\nb.mp3|loop:noise\n");
    ASSERT_EQ(run().status, 0);
    // A file the tool did not write, placed in its output folder between the two runs.
    testsupport::spit(out_ / "mine.txt", "not a sound of the list");
    list("a.mp3|tone\n");
    ASSERT_EQ(run().status, 0);
    EXPECT_TRUE(fs::exists(out_ / "a.mp3"));
    EXPECT_FALSE(fs::exists(out_ / "b.mp3"));
    EXPECT_TRUE(fs::exists(out_ / "mine.txt")) << "only names it wrote itself";
}

}  // namespace

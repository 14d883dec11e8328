// make_sounds: writes a placeholder clip for every sound the game plays.
//
//   make_sounds LIST OUTDIR [--espeak PROGRAM] [--quiet]
//
// LIST holds one sound a line, "name|kind" (assets/README.md describes it):
//   voice[:words]   the words (default: the name without its ending) spoken
//                   by PROGRAM (espeak-ng) into a WAV file
//   tone[:style]    a short jingle, different for every name; styles: notes
//                   (the default), click, chime, buzz
//   loop:style      a clip whose end runs seamlessly into its start; styles:
//                   music, noise, hum, bubbles
// Every clip is WAV content under the game's own file name ("BG.mp3" holds
// WAV): the mixer reads a clip by its content. Without PROGRAM, or when it
// fails, the voices are skipped with one line and the rest is still written.
// Names that left the list are removed (a stamp in OUTDIR remembers them).
//
// Exit status: 0 done (voices may be skipped), 1 a malformed list line (its
// number is named) or a clip that cannot be written, 2 wrong arguments.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr const char* kStampName = ".sounds.stamp";
constexpr double kTau = 2.0 * std::numbers::pi;

enum class Kind { Voice, Tone, Loop };

struct Sound {
    std::string name;
    Kind kind = Kind::Tone;
    std::string param;  // words of a voice, style of a tone or loop
    int line = 0;
};

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// A name's words: no ending, underscores as blanks, blanks collapsed.
std::string wordsOf(const std::string& name) {
    std::string stem = fs::path(name).stem().string();
    std::replace(stem.begin(), stem.end(), '_', ' ');
    std::string words;
    for (char c : stem) {
        if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
        words += c;
    }
    return trim(words);
}

const std::set<std::string> kToneStyles = {"notes", "click", "chime", "buzz"};
const std::set<std::string> kLoopStyles = {"music", "noise", "hum", "bubbles"};

std::optional<Sound> parseLine(const std::string& raw, int number, std::string& error) {
    Sound s;
    s.line = number;
    const auto bar = raw.find('|');
    s.name = trim(raw.substr(0, bar));
    const std::string kind = bar == std::string::npos ? "tone" : trim(raw.substr(bar + 1));
    const auto colon = kind.find(':');
    const std::string word = kind.substr(0, colon);
    s.param = colon == std::string::npos ? "" : trim(kind.substr(colon + 1));
    if (s.name.empty() || s.name.find('/') != std::string::npos) {
        error = "a file name without folders is needed";
        return std::nullopt;
    }
    if (word == "voice") {
        s.kind = Kind::Voice;
        if (s.param.empty()) s.param = wordsOf(s.name);
    } else if (word == "tone") {
        s.kind = Kind::Tone;
        if (s.param.empty()) s.param = "notes";
        if (!kToneStyles.count(s.param)) error = "unknown tone style \"" + s.param + "\"";
    } else if (word == "loop") {
        s.kind = Kind::Loop;
        if (!kLoopStyles.count(s.param)) error = "unknown loop style \"" + s.param + "\"";
    } else {
        error = "unknown kind \"" + word + "\" (voice, tone or loop)";
    }
    if (!error.empty()) return std::nullopt;
    return s;
}

// --- synthesis ---------------------------------------------------------------

uint32_t hashOf(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

using Samples = std::vector<float>;

// A note added at start: sine with a little second harmonic, quick attack,
// decay to silence at its end.
void addNote(Samples& out, double start, double length, double frequency, double gain,
             bool square = false) {
    const auto first = static_cast<size_t>(start * kRate);
    const auto count = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double attack = std::min(1.0, t / 0.005);
        const double release = 1.0 - double(i) / count;
        double wave = std::sin(kTau * frequency * t) + 0.3 * std::sin(kTau * 2 * frequency * t);
        if (square) wave = std::sin(kTau * frequency * t) >= 0 ? 0.6 : -0.6;
        const size_t at = (first + i) % out.size();  // wraps: loops stay seamless
        out[at] += static_cast<float>(gain * wave * attack * release * release);
    }
}

// Notes of a major pentatonic scale from C5.
double pentatonic(unsigned step) {
    static const int semitones[] = {0, 2, 4, 7, 9};
    const int s = semitones[step % 5] + 12 * static_cast<int>(step / 5 % 2);
    return 523.25 * std::pow(2.0, s / 12.0);
}

Samples tone(const Sound& s) {
    const uint32_t h = hashOf(s.name);
    if (s.param == "click") {
        Samples out(static_cast<size_t>(0.08 * kRate));
        addNote(out, 0, 0.08, pentatonic(h % 10) * 2, 0.5);
        return out;
    }
    if (s.param == "buzz") {
        Samples out(static_cast<size_t>(0.5 * kRate));
        addNote(out, 0, 0.22, 220, 0.35, true);
        addNote(out, 0.25, 0.25, 165, 0.35, true);
        return out;
    }
    const bool chime = s.param == "chime";
    const int notes = chime ? 4 : 2 + static_cast<int>(h % 2);
    const double length = chime ? 0.12 : 0.09 + (h >> 4) % 4 * 0.01;
    Samples out(static_cast<size_t>((notes * length + 0.15) * kRate));
    for (int n = 0; n < notes; ++n) {
        // A chime runs up (or down) the scale from a note of its own.
        const int rung = (h >> 8) & 1 ? notes - 1 - n : n;
        const unsigned step = chime ? h % 5 + 2 * rung : (h >> (3 * n)) % 10;
        addNote(out, n * length, length + 0.12, pentatonic(step), 0.4);
    }
    return out;
}

// Noise through a one-pole low-pass run twice round the buffer, so the
// filter's state at the end is the one it starts from.
void addCircularNoise(Samples& out, uint32_t seed, double cutoff, double gain) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    Samples noise(out.size());
    for (float& n : noise) n = white(random);
    const double a = std::exp(-kTau * cutoff / kRate);
    double state = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < noise.size(); ++i) {
            state = (1 - a) * noise[i] + a * state;
            if (pass == 1) out[i] += static_cast<float>(gain * state);
        }
}

// Every periodic part below makes a whole number of cycles in the clip.
Samples loop(const Sound& s) {
    const uint32_t h = hashOf(s.name);
    const double seconds = s.param == "music" ? 4.0 : 2.0;
    Samples out(static_cast<size_t>(seconds * kRate));
    const double n = double(out.size());
    if (s.param == "music") {
        static const unsigned melody[] = {0, 2, 4, 2, 3, 4, 2, 1};
        for (int i = 0; i < 8; ++i) addNote(out, i * 0.5, 0.48, pentatonic(melody[i]), 0.18);
        for (int i = 0; i < 2; ++i) addNote(out, i * 2.0, 1.98, pentatonic(i * 3) / 4, 0.12);
    } else if (s.param == "noise") {
        addCircularNoise(out, h, 600 + h % 8 * 400, 1.2);
        const int swells = 1 + static_cast<int>(h % 3);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] *= static_cast<float>(0.75 + 0.25 * std::sin(kTau * swells * i / n));
    } else if (s.param == "hum") {
        const int cycles = 220 + static_cast<int>(h % 40);  // per clip: ~110-130 Hz
        for (size_t i = 0; i < out.size(); ++i) {
            const double phase = kTau * cycles * i / n;
            out[i] += static_cast<float>(0.15 * std::sin(phase) + 0.08 * std::sin(2 * phase) +
                                         0.05 * std::sin(3 * phase));
        }
        addCircularNoise(out, h, 2500, 0.5);
    } else {  // bubbles: short rising pops, wrapped round the end
        std::mt19937 random(h);
        std::uniform_real_distribution<double> when(0.0, seconds), pitch(500, 1400);
        for (int i = 0; i < 14; ++i) {
            const double start = when(random), f = pitch(random);
            const auto first = static_cast<size_t>(start * kRate);
            const auto count = static_cast<size_t>(0.04 * kRate);
            for (size_t k = 0; k < count; ++k) {
                const double t = double(k) / kRate;
                const double env = std::sin(std::numbers::pi * k / count);
                out[(first + k) % out.size()] +=
                    static_cast<float>(0.35 * env * std::sin(kTau * f * (1 + 8 * t) * t));
            }
        }
    }
    return out;
}

// --- files ---------------------------------------------------------------------

std::string le(uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
    return out;
}

// 16-bit mono PCM WAV, written next to the target and renamed over it.
bool writeWav(const fs::path& path, const Samples& samples) {
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF" + le(36 + data, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) +
                        le(1, 2) + le(kRate, 4) + le(kRate * 2, 4) + le(2, 2) + le(16, 2) +
                        "data" + le(data, 4);
    for (float v : samples) {
        const float clipped = std::clamp(v, -1.0f, 1.0f);
        bytes += le(static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767))), 2);
    }
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

bool isWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    char head[12] = {};
    return in.read(head, sizeof head) && std::string(head, 4) == "RIFF" &&
           std::string(head + 8, 4) == "WAVE";
}

// Runs PROGRAM to speak words into path; false when it cannot.
bool speak(const std::string& program, const std::string& words, const fs::path& path) {
    const std::string tmp = path.string() + ".tmp";
    std::vector<std::string> args = {program, "-v", "en-us+f3", "-s", "140", "-p", "65",
                                     "-w", tmp, words};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    const bool ran = spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
    std::error_code ec;
    if (!ran || !isWav(tmp)) {
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, path, ec);
    return !ec;
}

std::set<std::string> readStamp(const fs::path& path) {
    std::set<std::string> names;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.insert(line);
    return names;
}

int usage() {
    std::fprintf(stderr, "usage: make_sounds LIST OUTDIR [--espeak PROGRAM] [--quiet]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> positional;
    std::string espeak;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--espeak" && i + 1 < argc) espeak = argv[++i];
        else if (arg == "--quiet") quiet = true;
        else if (arg.rfind("--", 0) == 0) return usage();
        else positional.push_back(arg);
    }
    if (positional.size() != 2) return usage();
    const fs::path listPath = positional[0], outDir = positional[1];

    std::ifstream list(listPath);
    if (!list) {
        std::fprintf(stderr, "make_sounds: cannot read %s\n", listPath.c_str());
        return 1;
    }
    std::vector<Sound> sounds;
    bool bad = false;
    int number = 0;
    for (std::string raw; std::getline(list, raw);) {
        ++number;
        const std::string line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        std::string error;
        if (std::optional<Sound> s = parseLine(line, number, error)) {
            sounds.push_back(*s);
        } else {
            std::fprintf(stderr, "%s:%d: %s\n", listPath.c_str(), number, error.c_str());
            bad = true;
        }
    }
    if (bad) return 1;

    std::error_code ec;
    fs::create_directories(outDir, ec);
    std::set<std::string> listed;
    int written = 0, skipped = 0;
    bool speakerWorks = !espeak.empty(), spokeOnce = false;
    for (const Sound& s : sounds) {
        listed.insert(s.name);
        const fs::path path = outDir / s.name;
        if (s.kind == Kind::Voice) {
            if (speakerWorks && speak(espeak, s.param, path)) {
                ++written;
                spokeOnce = true;
            } else {
                ++skipped;
                if (spokeOnce)
                    std::fprintf(stderr, "make_sounds: cannot speak \"%s\"\n", s.name.c_str());
                else
                    speakerWorks = false;  // not tried again
            }
            continue;
        }
        if (!writeWav(path, s.kind == Kind::Tone ? tone(s) : loop(s))) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        ++written;
    }
    if (!speakerWorks && skipped > 0)
        std::fprintf(stderr, "make_sounds: %s; %d voice lines skipped (install espeak-ng)\n",
                     espeak.empty() ? "no speech program" : "the speech program does not work",
                     skipped);

    int removed = 0;
    for (const std::string& name : readStamp(outDir / kStampName))
        if (!listed.count(name) && fs::remove(outDir / name, ec)) ++removed;
    std::ofstream stamp(outDir / kStampName, std::ios::trunc);
    for (const std::string& name : listed) stamp << name << '\n';

    if (!quiet)
        std::printf("make_sounds: %zu sounds (%d written, %d skipped, %d removed) in %s\n",
                    sounds.size(), written, skipped, removed, outDir.c_str());
    return 0;
}

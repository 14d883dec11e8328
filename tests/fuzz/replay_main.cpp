// fuzz_replay NAME FOLDER: runs fuzz target NAME over every file under FOLDER
// (its seed corpus and every input that once broke it). A broken input ends
// the program as it did under the fuzzer.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace {

std::map<std::string, FuzzBody>& targets() {
    static std::map<std::string, FuzzBody> table;
    return table;
}

}  // namespace

bool registerFuzzTarget(const char* name, FuzzBody body) {
    targets()[name] = body;
    return true;
}

int main(int argc, char** argv) {
    if (argc != 3 || !targets().count(argv[1])) {
        std::fprintf(stderr, "usage: %s NAME FOLDER; targets:", argv[0]);
        for (const auto& [name, body] : targets()) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(argv[2]))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "%s: no inputs under %s\n", argv[1], argv[2]);
        return 1;
    }
    const FuzzBody body = targets()[argv[1]];
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::fprintf(stderr, "%s: %s (%zu bytes)\n", argv[1], file.filename().c_str(), bytes.size());
        body(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%s: %zu inputs replayed\n", argv[1], files.size());
    return 0;
}

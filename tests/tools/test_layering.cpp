// The layers of the tree, as the includes show them: the engine includes only
// itself (and system or third-party headers), the game (Classes/, jni/) nothing
// of the hosts. The build's include folders keep to this too; this check also
// catches what they cannot see, such as a path that climbs out with "..".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = HAIRSALON_SOURCE_DIR;

struct Include {
    bool quoted;       // "..." rather than <...>
    std::string path;  // as written
};

std::vector<Include> includesOf(std::istream& in) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, kInclude)) found.push_back({m[1] == "\"", m[2]});
    return found;
}

// The first folder of an include path ("app" of "app/Globals.h").
std::string firstFolder(const std::string& path) {
    const std::size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The names by which the tree's own folders can be included: the top folders
// and the folders inside Classes/ and host/ (each is an include root).
std::set<std::string> treeFolders() {
    std::set<std::string> names;
    for (const fs::path& base : {kRoot, kRoot / "Classes", kRoot / "host"})
        for (const fs::directory_entry& entry : fs::directory_iterator(base))
            if (entry.is_directory() && entry.path().filename().string()[0] != '.')
                names.insert(entry.path().filename().string());
    return names;
}

struct Layer {
    const char* folder;               // under the root
    std::set<std::string> mayInclude;  // of the tree's folders
};

// Why an include breaks the layer's rule; empty when it keeps it.
std::string breach(const Layer& layer, const Include& include, const std::set<std::string>& tree) {
    if (include.path.find("..") != std::string::npos) return "climbs out with ..";
    const std::string first = firstFolder(include.path);
    if (tree.count(first) && !layer.mayInclude.count(first)) return "reaches " + first + "/";
    return "";
}

std::set<std::string> gameFolders() {
    std::set<std::string> game = {"engine", "jni"};
    for (const fs::directory_entry& entry : fs::directory_iterator(kRoot / "Classes"))
        if (entry.is_directory()) game.insert(entry.path().filename().string());
    return game;
}

TEST(Layering, IncludesKeepToTheirLayer) {
    const std::set<std::string> tree = treeFolders();
    ASSERT_TRUE(tree.count("engine") && tree.count("headless") && tree.count("app"));
    const std::set<std::string> game = gameFolders();
    const Layer layers[] = {
        {"engine", {"engine"}},
        {"Classes", game},
        {"jni", game},
    };
    for (const Layer& layer : layers) {
        int files = 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kRoot / layer.folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            ++files;
            std::ifstream in(entry.path());
            for (const Include& include : includesOf(in)) {
                const std::string why = breach(layer, include, tree);
                EXPECT_TRUE(why.empty()) << fs::relative(entry.path(), kRoot).string() << " includes "
                                         << include.path << ": " << why;
            }
        }
        EXPECT_GT(files, 0) << layer.folder;
    }
}

// The rule itself, on includes an engine file must not have and may have.
TEST(Layering, TheRuleTellsTheEnginesOwnIncludesFromOthers) {
    const std::set<std::string> tree = treeFolders();
    const Layer engine{"engine", {"engine"}};
    struct Case {
        Include include;
        bool keeps;
    };
    const Case cases[] = {
        {{true, "engine/scene/Node.h"}, true},
        {{false, "SDL.h"}, true},
        {{false, "vector"}, true},
        {{false, "SDL2/SDL_image.h"}, true},
        {{true, "app/Globals.h"}, false},
        {{true, "headless/HeadlessRuntime.h"}, false},
        {{true, "jni/JniHost.h"}, false},
        {{true, "Classes/app/Globals.h"}, false},
        {{false, "screens/TitleScreen.h"}, false},
        {{true, "../../Classes/app/Globals.h"}, false},
        {{true, "engine/../jni/NativeEntry.h"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(breach(engine, c.include, tree).empty(), c.keeps) << c.include.path;
}

}  // namespace

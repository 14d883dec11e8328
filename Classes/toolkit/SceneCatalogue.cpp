/*
 * Keeps one process-wide list of providers and, on each read, calls them all and merges what they
 * return into a list sorted by name without duplicates.
 */
#include "toolkit/SceneCatalogue.h"

#include <algorithm>
#include <utility>

namespace {

using Provider = std::function<std::vector<SceneEntry>()>;

// Built on first use, so entries made by other files' start-up code find it.
std::vector<Provider>& providers() {
    static std::vector<Provider> list;
    return list;
}

}  // namespace

bool addSceneProvider(Provider provider) {
    providers().push_back(std::move(provider));
    // The result lets a variable's initialiser make this call during start-up.
    return true;
}

bool addSceneFactory(std::string name, std::function<engine::Scene*()> make) {
    return addSceneProvider([entry = SceneEntry{std::move(name), std::move(make)}] {
        // Returns a fresh copy on each call, because sceneCatalogue() moves the entries out of the
        // vector it receives.
        return std::vector<SceneEntry>{entry};
    });
}

std::vector<SceneEntry> sceneCatalogue() {
    std::vector<SceneEntry> entries;
    for (const Provider& provider : providers())
        for (SceneEntry& entry : provider()) entries.push_back(std::move(entry));
    // The sort must be stable: among equal names the entry added first stays first, and that is
    // the one unique keeps.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SceneEntry& a, const SceneEntry& b) { return a.name < b.name; });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const SceneEntry& a, const SceneEntry& b) { return a.name == b.name; }),
                  entries.end());
    return entries;
}

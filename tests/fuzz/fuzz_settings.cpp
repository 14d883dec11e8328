// The settings file as the game reads it at start: parsed, loaded by the
// store (a file it cannot read is set aside), every value read as each type,
// a new value written and the file read back.
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"

FUZZ_TARGET(settings) {
    const std::string& folder = fuzzsupport::scratchFolder("settings");
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> values;
    std::string reason;
    const bool parsed = engine::SettingsStore::parseText(text, values, reason);
    FUZZ_CHECK(parsed || values.empty());

    fuzzsupport::emptyFolder(folder);
    fuzzsupport::writeFile(folder + "settings.txt", data, size);
    engine::FileUtils::instance().setWritablePath(folder);
    engine::SettingsStore::resetInstance();
    engine::SettingsStore& store = engine::SettingsStore::instance();
    for (const auto& [key, value] : values) {
        FUZZ_CHECK(store.getStringForKey(key) == value);
        store.getIntegerForKey(key);
        store.getFloatForKey(key);
        store.getBoolForKey(key);
    }
    if (!parsed) FUZZ_CHECK(!store.hasKey("SpineResetData"));
    store.setStringForKey("fuzz", text.substr(0, 32));
    store.setIntegerForKey("SpineResetData", 1000);
    FUZZ_CHECK(store.flush());

    std::map<std::string, std::string> reread;
    const auto written = engine::FileUtils::instance().readFile(folder + "settings.txt");
    FUZZ_CHECK(written && engine::SettingsStore::parseText(*written, reread, reason));
    for (const auto& [key, value] : values)
        if (key != "fuzz" && key != "SpineResetData") FUZZ_CHECK(reread[key] == value);
    FUZZ_CHECK(reread["fuzz"] == text.substr(0, 32));
    engine::SettingsStore::resetInstance();
    return 0;
}

// The game's persistent key-value store, kept in "settings.txt" in the
// writable folder (FileUtils). Values are text: an int written may be read as
// a float, bool or string. Loaded on first use; written only by flush().
// Depends on FileUtils and the log.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace engine {

class SettingsStore {
public:
    static SettingsStore& instance();
    // Drops the instance and its unflushed values; the next use reloads the file.
    static void resetInstance();

    // A key never written reads as the default. A value that does not parse as
    // the asked type also reads as the default ("abc" as an int). Floats read
    // as ints are truncated toward zero and clamped; "true"/"false" read as 1/0.
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    // Stored with 9 significant digits, so it reads back bit for bit.
    void setFloatForKey(const std::string& key, float value);
    // Numbers read as true unless zero.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    // Forgets every value (the file changes at the next flush).
    void removeAll();
    // Writes every value atomically; false when the file could not be written.
    bool flush();

    // Reads the text of a settings file into values; false with a reason for
    // text this store did not write (then values is empty).
    static bool parseText(const std::string& text, std::map<std::string, std::string>& values,
                          std::string& reason);

    // Told of every write ("set", key) and flush ("flush", "") after it is
    // done, outside the store's lock; for tests that check the order.
    using Observer = std::function<void(const std::string& operation, const std::string& key)>;
    void setObserver(Observer observer);

private:
    SettingsStore() = default;
    void loadIfNeeded();
    void setAside(const std::string& reason);
    const std::string* find(const std::string& key);

    std::mutex mutex_;
    bool loaded_ = false;
    bool blocked_ = false;  // a corrupt file could not be moved aside: never overwrite it
    std::string path_;
    std::map<std::string, std::string> values_;
    Observer observer_;
};

}  // namespace engine

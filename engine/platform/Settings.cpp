/*
 * Keeps string keys and values in a map that is read from disk once and written back as a whole.
 * Calls that touch the values take mutex_ and then go through loadIfNeeded, directly or by way of
 * find, so the file is read before the map is used. Getters convert the stored text on each call,
 * while the other setters turn their value into text and hand it to setStringForKey. Changes stay
 * in memory until flush serializes the map. A file that parse rejects is renamed by setAside; if
 * that fails, blocked_ stops later flushes from replacing it.
 */
#include "engine/platform/Settings.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

// File format, one entry per line, every line ending in '\n':
//   HAIRSALON-SETTINGS 1
//   <key>=<value>          (escaped: \\ \n \r \t \= and \xHH for other control bytes)
//   END <number of entries>
// Bytes from 0x80 up (UTF-8) are written as they are.

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kHeader = "HAIRSALON-SETTINGS 1";
constexpr const char* kFileName = "settings.txt";

// The static is built on first use, and the pointer in it can be emptied and filled again, which
// is how resetInstance gets a fresh store.
std::unique_ptr<SettingsStore>& slot() {
    static std::unique_ptr<SettingsStore> instance;
    return instance;
}

void escapeInto(std::string& out, const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    for (const char ch : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the c < 0x20
        // test below; as unsigned it is copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '=':
                out += "\\=";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\x";
                    // High four bits first: 0x1B gives 1 and then 11, the digit B, so the text is
                    // \x1B.
                    out += hex[c >> 4];
                    out += hex[c & 0xf];
                } else {
                    out += ch;
                }
        }
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// False on a bad escape.
bool unescape(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size()) return false;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case '=':
                out += '=';
                break;
            case 'x': {
                // Both digits must lie inside the text. In \x1F the x is at i = 1 and i + 2 = 3 is
                // below the size 4; in \x1 the size is 3, so it is refused.
                if (i + 2 >= text.size()) return false;
                const int hi = hexDigit(text[i + 1]);
                const int lo = hexDigit(text[i + 2]);
                if (hi < 0 || lo < 0) return false;
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

// The first '=' that is not escaped; npos when there is none.
size_t separator(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // Steps over the escaped character. In a\=b=c the sign at index 2 is passed and 4 is
        // returned, so the key reads back as a=b and the value as c.
        if (line[i] == '\\')
            ++i;
        else if (line[i] == '=')
            return i;
    }
    return std::string_view::npos;
}

std::string serialize(const std::map<std::string, std::string>& values) {
    std::string out = kHeader;
    out += '\n';
    // The map is sorted by key, so equal contents give identical text. Only the separator is
    // written as a bare equals sign, which is what separator() relies on.
    for (const auto& [key, value] : values) {
        escapeInto(out, key);
        out += '=';
        escapeInto(out, value);
        out += '\n';
    }
    // The count lets parse notice missing lines. An empty map still gives a full file: the header
    // and END 0.
    out += "END " + std::to_string(values.size()) + "\n";
    return out;
}

// False with a reason for text this store did not write.
bool parse(const std::string& text, std::map<std::string, std::string>& values,
           std::string& reason) {
    values.clear();
    if (text.empty() || text.back() != '\n') {
        reason = "truncated";
        return false;
    }
    std::string_view rest(text);
    auto nextLine = [&rest]() {
        const size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        return line;
    };
    if (nextLine() != kHeader) {
        reason = "unknown header";
        return false;
    }
    size_t entries = 0;
    std::string key, value;
    while (!rest.empty()) {
        const std::string_view line = nextLine();
        const size_t eq = separator(line);
        // An entry has a bare equals sign even when its key or value is empty, so a line without
        // one can only be the end line. A key that reads "END 1" is therefore still taken as an
        // entry.
        if (eq == std::string_view::npos) {
            if (line != "END " + std::to_string(entries)) {
                reason = "bad line " + std::to_string(entries + 2);
                return false;
            }
            if (!rest.empty()) {
                reason = "text after the end line";
                return false;
            }
            return true;
        }
        if (!unescape(line.substr(0, eq), key) || !unescape(line.substr(eq + 1), value)) {
            reason = "bad escape on line " + std::to_string(entries + 2);
            return false;
        }
        // A repeated key keeps its last value, yet each of its lines counts towards the number on
        // the end line.
        values[key] = value;
        ++entries;
    }
    reason = "no end line";
    return false;
}

template <class T>
std::optional<T> parseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and skips no leading spaces. The check on ptr refuses a partly
    // read number, so "12abc" gives nothing rather than 12; empty text fails through ec.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<bool> parseBoolWord(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

int clampToInt(double v) {
    // Converting a double outside the range of int is undefined, so the limits are tested before
    // the cast. NaN fails both tests and has to be kept out by the caller.
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

bool SettingsStore::parseText(const std::string& text, std::map<std::string, std::string>& values,
                              std::string& reason) {
    if (parse(text, values, reason)) return true;
    // parse stores entries as it goes, so a failure on a later line leaves the earlier ones
    // behind.
    values.clear();
    return false;
}

SettingsStore& SettingsStore::instance() {
    // The constructor is private, which rules out std::make_unique here.
    if (!slot()) slot().reset(new SettingsStore());
    return *slot();
}

// References obtained from instance() before this call dangle afterwards.
void SettingsStore::resetInstance() { slot().reset(); }

// The caller holds mutex_, which is not recursive, so neither this nor find may lock it.
void SettingsStore::loadIfNeeded() {
    if (loaded_) return;
    // Set before reading, so a failed load is not tried again; a second parse would clear values
    // set in the meantime.
    loaded_ = true;
    path_ = FileUtils::instance().getWritablePath() + kFileName;
    // Left by a process killed mid-flush; the file itself is whole.
    FileUtils::instance().removeStaleTemps(path_);
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // present.
    if (!fs::exists(fs::symlink_status(path_, ec))) return;
    const std::optional<std::string> text = FileUtils::instance().readFile(path_);
    if (!text) {
        setAside("unreadable");
        return;
    }
    std::string reason;
    if (!parse(*text, values_, reason)) {
        values_.clear();
        setAside(reason);
    }
}

void SettingsStore::setAside(const std::string& reason) {
    std::error_code ec;
    std::string aside;
    // Takes the first free number, since a rename can replace an existing file and an earlier
    // corrupt copy would be lost.
    for (int n = 1;; ++n) {
        aside = path_ + ".corrupt-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(aside, ec))) break;
    }
    fs::rename(path_, aside, ec);
    if (ec) {
        blocked_ = true;
        log("SETTINGS: %s is corrupt (%s) and could not be set aside (%s); starting empty and "
            "leaving it untouched",
            path_.c_str(), reason.c_str(), ec.message().c_str());
        return;
    }
    log("SETTINGS: %s is corrupt (%s); set aside as %s, starting empty", path_.c_str(),
        reason.c_str(), fs::path(aside).filename().c_str());
}

// The pointer leads into values_, so it is to be used only while the caller still holds mutex_ and
// before the map changes.
const std::string* SettingsStore::find(const std::string& key) {
    loadIfNeeded();
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string* text = find(key);
    if (!text) return defaultValue;
    if (const auto b = parseBoolWord(*text)) return *b ? 1 : 0;
    // "3.7" stops at the point and goes on to the double below, giving 3. "99999999999999999999"
    // overflows long long, then reads as 1e20 and is clamped to INT_MAX.
    if (const auto i = parseWhole<long long>(*text)) return clampToInt(static_cast<double>(*i));
    if (const auto d = parseWhole<double>(*text); d && !std::isnan(*d)) return clampToInt(*d);
    return defaultValue;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    setStringForKey(key, std::to_string(value));
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string* text = find(key);
    if (!text) return defaultValue;
    if (const auto b = parseBoolWord(*text)) return *b ? 1.0f : 0.0f;
    if (const auto f = parseWhole<float>(*text)) return *f;
    return defaultValue;
}

void SettingsStore::setFloatForKey(const std::string& key, float value) {
    char buffer[48];
    // Nine digits tell any two floats apart: 0.1f is stored as 0.100000001. The longest such text,
    // with sign and exponent, fits easily in 48 characters.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
    setStringForKey(key, std::string(buffer, result.ptr));
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string* text = find(key);
    if (!text) return defaultValue;
    if (const auto b = parseBoolWord(*text)) return *b;
    if (const auto d = parseWhole<double>(*text)) return *d != 0.0;
    return defaultValue;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    setStringForKey(key, value ? "true" : "false");
}

std::string SettingsStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    Observer observer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Loading first matters: a load after the assignment would clear the map and lose the new
        // value.
        loadIfNeeded();
        values_[key] = value;
        observer = observer_;
    }
    // Called on a copy after the lock is released, so an observer may itself use the store without
    // deadlock.
    if (observer) observer("set", key);
}

void SettingsStore::setObserver(Observer observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    observer_ = std::move(observer);
}

bool SettingsStore::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return find(key) != nullptr;
}

void SettingsStore::removeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Without this, the first later use would load the file and bring the removed values back.
    loadIfNeeded();
    values_.clear();
}

bool SettingsStore::flush() {
    Observer observer;
    bool written = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loadIfNeeded();
        observer = observer_;
        if (blocked_) {
            log("SETTINGS: not writing %s: the corrupt file there was not set aside", path_.c_str());
        } else {
            std::error_code ec;
            // The error code is not examined; if the folder cannot be made, the write result
            // reports it.
            fs::create_directories(fs::path(path_).parent_path(), ec);
            written = FileUtils::instance().writeFileAtomically(path_, serialize(values_));
        }
    }
    // The observer hears of a flush even when nothing was written; only the return value tells the
    // difference.
    if (observer) observer("flush", "");
    return written;
}

}  // namespace engine

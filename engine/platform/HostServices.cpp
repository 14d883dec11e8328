/*
 * Routes the game's platform requests through one replaceable services object. The recording class
 * turns each request into a HostCall, stores it unless told not to and passes it to the observer;
 * the console class calls that recording version first, then prints a line or asks SDL to act.
 * hostServices creates a recorder when none is set, and setHostServices or resetHostServices
 * destroys the current object, so references obtained earlier must not be used afterwards.
 */
#include "engine/platform/HostServices.h"

#include <SDL.h>

#include <cctype>
#include <iostream>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::unique_ptr<HostServices>& slot() {
    static std::unique_ptr<HostServices> services;
    return services;
}

// Only text is lowered, so prefix must be given in lower case.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

// ---- RecordingHostServices

void RecordingHostServices::record(HostCall call) {
    if (!keepsCalls_) {
        if (observer_) observer_(call);
        return;
    }
    calls_.push_back(std::move(call));
    // call has been moved from by now, so the observer gets the stored entry. The reference lasts
    // only until calls_ grows or is cleared.
    if (observer_) observer_(calls_.back());
}

void RecordingHostServices::showInterstitialAd() { record({"showInterstitialAd", {}, {}}); }
void RecordingHostServices::shareImage(const std::string& fileName) {
    record({"SaveImageAndroidJNI", fileName, {}});
}
void RecordingHostServices::sendLanguage(const std::string& text) {
    record({"call_multilang", text, {}});
}
void* RecordingHostServices::getActivityInstance() {
    record({"getInstance", {}, {}});
    return nullptr;
}
void RecordingHostServices::messageBox(const std::string& text, const std::string& title) {
    record({"messageBox", text, title});
}
bool RecordingHostServices::openURL(const std::string& url) {
    record({"openURL", url, {}});
    return true;
}

// ---- ConsoleHostServices

ConsoleHostServices::ConsoleHostServices(std::ostream& out) : out_(out) {}
ConsoleHostServices::ConsoleHostServices() : out_(std::cout) {}

void ConsoleHostServices::print(const std::string& line) { out_ << "[host] " << line << std::endl; }

bool ConsoleHostServices::isWebURL(const std::string& url) {
    size_t hostStart = 0;
    if (startsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (startsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size()) return false;
    const char first = url[hostStart];
    if (first == '/' || first == '?' || first == '#' || first == ':' || first == '@') return false;
    for (const char ch : url) {
        // Without the cast, bytes of non-ASCII text would be negative where char is signed and
        // would count as control bytes.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

void ConsoleHostServices::showInterstitialAd() {
    RecordingHostServices::showInterstitialAd();
    print("interstitial ad requested");
}

void ConsoleHostServices::shareImage(const std::string& fileName) {
    RecordingHostServices::shareImage(fileName);
    print("share sheet for " + fileName);
}

void ConsoleHostServices::sendLanguage(const std::string& text) {
    RecordingHostServices::sendLanguage(text);
    print("language: " + text);
}

void* ConsoleHostServices::getActivityInstance() {
    RecordingHostServices::getActivityInstance();
    print("activity instance requested (none on the desktop)");
    return nullptr;
}

void ConsoleHostServices::messageBox(const std::string& text, const std::string& title) {
    RecordingHostServices::messageBox(text, title);
    // Falls through to the printed line when there is no window or SDL cannot show the box.
    if (window_ && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                            window_) == 0)
        return;
    print("message box \"" + title + "\": " + text);
}

bool ConsoleHostServices::openURL(const std::string& url) {
    // Recorded before the check, so refused URLs are reported too; the recorder's own true result
    // is ignored.
    RecordingHostServices::openURL(url);
    if (!isWebURL(url)) {
        log("HOST: refusing to open \"%s\": not an http(s) URL", url.c_str());
        print("refused to open " + url);
        return false;
    }
    print("open URL " + url);
    // SDL_OpenURL reports success as 0, whereas a custom opener returns true.
    const bool opened = opener_ ? opener_(url) : SDL_OpenURL(url.c_str()) == 0;
    if (!opened) log("HOST: could not open \"%s\"", url.c_str());
    return opened;
}

// ---- the process's services

HostServices& hostServices() {
    if (!slot()) slot() = std::make_unique<RecordingHostServices>();
    return *slot();
}

void setHostServices(std::unique_ptr<HostServices> services) { slot() = std::move(services); }

void resetHostServices() { slot().reset(); }

}  // namespace engine

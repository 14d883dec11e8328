// What the host app does for the game: ads, the share sheet, language, message
// boxes and links. The game reaches them through hostServices(); the default
// only records the requests. ConsoleHostServices serves the desktop host.
// Depends on SDL2 (message box, URL opening) and the log.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class HostServices {
public:
    virtual ~HostServices() = default;
    virtual void showInterstitialAd() = 0;
    // Offers the saved image (a file name or path) to the platform's share sheet.
    virtual void shareImage(const std::string& fileName) = 0;
    // Passes a language text to the host (voice-over and store pages follow it).
    virtual void sendLanguage(const std::string& text) = 0;
    // The host's native app object, opaque to the game; null on the desktop.
    virtual void* getActivityInstance() = 0;
    virtual void messageBox(const std::string& text, const std::string& title) = 0;
    // False when the URL is refused or cannot be opened.
    virtual bool openURL(const std::string& url) = 0;
};

struct HostCall {
    // "showInterstitialAd", "SaveImageAndroidJNI", "call_multilang",
    // "getInstance", "messageBox" or "openURL".
    std::string method;
    std::string argument;  // file name, text or URL; empty when there is none
    std::string title;     // messageBox only
    bool operator==(const HostCall&) const = default;
};

// Records every request; does nothing else (openURL answers true).
class RecordingHostServices : public HostServices {
public:
    using Observer = std::function<void(const HostCall&)>;

    void showInterstitialAd() override;
    void shareImage(const std::string& fileName) override;
    void sendLanguage(const std::string& text) override;
    void* getActivityInstance() override;
    void messageBox(const std::string& text, const std::string& title) override;
    bool openURL(const std::string& url) override;

    // Called after each request has been recorded.
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    const std::vector<HostCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // Off: requests reach the observer only and calls() stays empty.
    void setKeepsCalls(bool keep) { keepsCalls_ = keep; }

protected:
    void record(HostCall call);

private:
    std::vector<HostCall> calls_;
    bool keepsCalls_ = true;
    Observer observer_;
};

// The desktop host: records like RecordingHostServices and prints one
// "[host] ..." line per request. Message boxes go to the window when one is
// set; URLs open only when they are http(s) links.
class ConsoleHostServices : public RecordingHostServices {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    explicit ConsoleHostServices(std::ostream& out);
    ConsoleHostServices();  // prints to standard output

    void setWindow(SDL_Window* window) { window_ = window; }
    // Replaces SDL_OpenURL (tests); empty restores it.
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    void showInterstitialAd() override;
    void shareImage(const std::string& fileName) override;
    void sendLanguage(const std::string& text) override;
    void* getActivityInstance() override;
    void messageBox(const std::string& text, const std::string& title) override;
    bool openURL(const std::string& url) override;

    // "http://" or "https://" (any case), a host, and no spaces or control bytes.
    static bool isWebURL(const std::string& url);

private:
    void print(const std::string& line);
    std::ostream& out_;
    SDL_Window* window_ = nullptr;
    UrlOpener opener_;
};

// The process's host services; a RecordingHostServices until set.
HostServices& hostServices();
// Null restores the recording default.
void setHostServices(std::unique_ptr<HostServices> services);
void resetHostServices();

}  // namespace engine

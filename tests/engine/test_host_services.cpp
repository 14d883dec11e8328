// Host services: the recorded requests and their method names, the process
// facade, the desktop console host (printed lines, URL checks), and the
// registration of the application object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostServices.h"
#include "tests/engine/TestSupport.h"

using engine::ConsoleHostServices;
using engine::HostCall;
using engine::HostServices;
using engine::RecordingHostServices;
using testsupport::CountingApp;

namespace {

// One request in each of its forms: the call, the record it must leave and the line it must print.
// Since make takes the base interface, the same table drives the recording host and the console
// host.
struct Request {
    const char* name;
    std::function<void(HostServices&)> make;
    HostCall recorded;
    const char* printed;  // the console line
};

// Arguments a request lacks are recorded as empty strings. The message box is recorded with its
// text before its title, but printed with the title first.
const std::vector<Request> kRequests = {
    {"ad",
     [](HostServices& h) { h.showInterstitialAd(); },
     {"showInterstitialAd", "", ""},
     "[host] interstitial ad requested"},
    {"share",
     [](HostServices& h) { h.shareImage("/data/Image_Save.png"); },
     {"SaveImageAndroidJNI", "/data/Image_Save.png", ""},
     "[host] share sheet for /data/Image_Save.png"},
    {"language",
     [](HostServices& h) { h.sendLanguage("Français"); },
     {"call_multilang", "Français", ""},
     "[host] language: Français"},
    {"activity",
     [](HostServices& h) { EXPECT_EQ(h.getActivityInstance(), nullptr); },
     {"getInstance", "", ""},
     "[host] activity instance requested (none on the desktop)"},
    {"message box",
     [](HostServices& h) { h.messageBox("Saved to photos!", "Hair Salon"); },
     {"messageBox", "Saved to photos!", "Hair Salon"},
     "[host] message box \"Hair Salon\": Saved to photos!"},
    {"link",
     [](HostServices& h) { h.openURL("https://example.org/more-games"); },
     {"openURL", "https://example.org/more-games", ""},
     "[host] open URL https://example.org/more-games"},
};

TEST(RecordingHostServices, RecordsEachRequestWithItsMethodName) {
    RecordingHostServices host;
    std::vector<HostCall> observed;
    // The observer collects into its own list, so the test can tell that it was told of each call,
    // once and in the same order as calls().
    host.setObserver([&](const HostCall& c) { observed.push_back(c); });
    std::vector<HostCall> expected;
    for (const Request& r : kRequests) {
        r.make(host);
        expected.push_back(r.recorded);
    }
    EXPECT_EQ(host.calls(), expected);
    EXPECT_EQ(observed, expected);
    host.clear();
    EXPECT_TRUE(host.calls().empty());
}

TEST(HostServicesFacade, DefaultsToRecordingAndCanBeReplaced) {
    // The host is shared by the whole process, so start from the default whatever ran before.
    engine::resetHostServices();
    auto* recording = dynamic_cast<RecordingHostServices*>(&engine::hostServices());
    ASSERT_NE(recording, nullptr);
    engine::hostServices().showInterstitialAd();
    EXPECT_EQ(recording->calls().size(), 1u);

    std::ostringstream out;
    auto console = std::make_unique<ConsoleHostServices>(out);
    // The address is kept before the move, which leaves the unique_ptr empty.
    HostServices* installed = console.get();
    engine::setHostServices(std::move(console));
    EXPECT_EQ(&engine::hostServices(), installed);
    engine::hostServices().sendLanguage("en");
    EXPECT_EQ(out.str(), "[host] language: en\n");

    // Null brings back a recording host with no calls. It also drops the console host while the
    // stream it prints to still exists.
    engine::setHostServices(nullptr);
    recording = dynamic_cast<RecordingHostServices*>(&engine::hostServices());
    ASSERT_NE(recording, nullptr);
    EXPECT_TRUE(recording->calls().empty());
    engine::resetHostServices();
}

TEST(ConsoleHostServices, PrintsOneLinePerRequestAndRecordsIt) {
    for (const Request& r : kRequests) {
        SCOPED_TRACE(r.name);
        std::ostringstream out;
        ConsoleHostServices host(out);
        // The opener reports success without launching anything, so the link entry prints and
        // records like the others.
        host.setUrlOpener([](const std::string&) { return true; });
        r.make(host);
        EXPECT_EQ(out.str(), std::string(r.printed) + "\n");
        EXPECT_EQ(host.calls(), std::vector<HostCall>{r.recorded});
    }
}

TEST(ConsoleHostServices, OpensOnlyWebLinks) {
    struct Case {
        std::string url;
        bool web;
    };
    const std::vector<Case> cases = {
        {"https://example.org/a?b=c&d=e#f", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"https://example.org/ü", true},
        {"", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"example.org", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"https://example.org/\t", false},
        {"httpsx://example.org", false},
        {"; rm -rf ~ #https://x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::ostringstream out;
        ConsoleHostServices host(out);
        std::vector<std::string> opened;
        // Collects what reaches the opener; for a refused URL the list must stay empty.
        host.setUrlOpener([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        testsupport::LogCapture logs;
        const bool result = host.openURL(c.url);

        EXPECT_EQ(ConsoleHostServices::isWebURL(c.url), c.web);
        EXPECT_EQ(result, c.web);
        EXPECT_EQ(opened, c.web ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        EXPECT_EQ(logs.lines.size(), c.web ? 0u : 1u);
        // The count above is only an EXPECT, so that the loop goes on to the other cases; this
        // guard keeps lines[0] from being read when nothing was logged.
        if (!c.web && !logs.lines.empty()) {
            EXPECT_EQ(logs.lines[0].rfind("HOST: refusing", 0), 0u);
        }
        // The request is recorded even when the URL is refused.
        EXPECT_EQ(host.calls(), (std::vector<HostCall>{{"openURL", c.url, ""}}));
    }
}

TEST(ConsoleHostServices, ReportsALinkThatCouldNotBeOpened) {
    std::ostringstream out;
    ConsoleHostServices host(out);
    // The URL itself is valid, so the false result and the single log line both come from the
    // opener's failure.
    host.setUrlOpener([](const std::string&) { return false; });
    testsupport::LogCapture logs;
    EXPECT_FALSE(host.openURL("https://example.org"));
    EXPECT_EQ(logs.lines, std::vector<std::string>{"HOST: could not open \"https://example.org\""});
}

// ---- the application object

TEST(Application, TheLatestConstructedIsRegisteredUntilItGoes) {
    testsupport::LogCapture logs;
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        CountingApp first;
        EXPECT_EQ(engine::Application::getInstance(), &first);
        EXPECT_TRUE(logs.lines.empty());
        {
            // Held by pointer, so that it can be destroyed while a later one is still registered.
            auto second = std::make_unique<CountingApp>();
            EXPECT_EQ(engine::Application::getInstance(), second.get());
            // Constructing an application while another is registered logs a line; the first one
            // logged nothing.
            EXPECT_EQ(logs.lines.size(), 1u);
            auto third = std::make_unique<CountingApp>();
            // The application going away is no longer the registered one, so the registration of
            // the third must stay.
            second.reset();
            EXPECT_EQ(engine::Application::getInstance(), third.get());
        }
        // The third has gone and nothing is registered, although the first is still alive: there
        // is no return to an earlier one.
        EXPECT_EQ(engine::Application::getInstance(), nullptr);
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

}  // namespace

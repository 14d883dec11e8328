// The game executable as a user meets it: argument errors, asset folders and
// scripts that cannot be used, a trace that cannot be written, signals that
// end a headless run, and a window asked for where there is no display. Each
// case runs the real program in a child process of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/TestSupport.h"

// POSIX leaves this declaration to the program. environmentFor walks the array up to its closing
// null pointer.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Where the child's standard output goes.
enum class Out { File, Full, Closed };

// What one run is given. The arguments leave out the program's own name, which start() puts in
// front.
struct Launch {
    using Env = std::map<std::string, std::optional<std::string>>;  // nullopt: unset
    Launch(std::vector<std::string> args, Env env = {}) : args(std::move(args)), env(std::move(env)) {}
    std::vector<std::string> args;
    Env env;
    Out out = Out::File;
};

// How a run ended. When the program could not be started the defaults stay: code -1, signal 0 and
// not hung, so a test that expects an exit code still fails.
struct Ended {
    int code = -1;    // exit code, or -1 when a signal ended it
    int signal = 0;   // the signal that ended it
    bool hung = false;  // killed after the time allowed
    std::string out;  // standard output (Out::File only)
    std::string err;  // standard error
};

// The child's environment: this one with the run's changes.
std::vector<std::string> environmentFor(const Launch& run) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Split at the first '=', since a value may hold more of them: "A=b=c" gives the name A
        // and the value b=c.
        const std::size_t eq = entry.find('=');
        if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    // An unset variable and an empty one differ: nullopt takes the name out, while "" leaves
    // "NAME=" in the child's environment.
    for (const auto& [name, value] : run.env) {
        if (value)
            vars[name] = *value;
        else
            vars.erase(name);
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
    return out;
}

class ProgramTest : public ::testing::Test {
protected:
    // Starts the program; its output goes to files in the test's folder.
    pid_t start(const Launch& run) {
        std::vector<std::string> args = {HAIRSALON_EXECUTABLE};
        args.insert(args.end(), run.args.begin(), run.args.end());
        // The pointers lead into the strings of args and env, so neither vector may change or go
        // away before posix_spawn returns.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = environmentFor(run);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        // The child carries these actions out in the order they are added, before the program is
        // loaded. Reading /dev/null gives end of file at once, so a run cannot wait for the
        // terminal.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        switch (run.out) {
            case Out::File:
                // O_TRUNC lets several runs in one test share the file without a later one seeing
                // an earlier one's output.
                posix_spawn_file_actions_addopen(&actions, 1, outFile().c_str(),
                                                 O_WRONLY | O_CREAT | O_TRUNC, 0644);
                break;
            case Out::Full:
                // /dev/full opens like a file, but writing to it fails with "no space left".
                posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
                break;
            case Out::Closed: posix_spawn_file_actions_addclose(&actions, 1); break;
        }
        // With standard output closed, opening this file may first give descriptor 1; the action
        // moves it to 2 and frees 1 again, so the child still starts without a standard output.
        posix_spawn_file_actions_addopen(&actions, 2, errFile().c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(failed, 0) << "cannot start " << argv[0];
        return failed ? -1 : pid;
    }

    // Waits for the child, killed after `seconds` (a hang fails the test
    // unless the caller allows it).
    Ended wait(pid_t pid, int seconds = 60, bool hangFails = true) {
        Ended ended;
        // A pid of -1 would make waitpid take any child, so a failed start stops here.
        if (pid < 0) return ended;
        int status = 0;
        // WNOHANG gives 0 while the child still runs. With 10 ms between looks, 60 seconds are
        // 6000 rounds.
        for (int waited = 0; ::waitpid(pid, &status, WNOHANG) == 0; ++waited) {
            // The second waitpid blocks until the killed child is gone, which collects it and
            // fills status for the checks after the loop.
            if (waited == seconds * 100) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                ended.hung = true;
                if (hangFails) ADD_FAILURE() << "the program hung";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (WIFEXITED(status)) ended.code = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
        ended.out = testsupport::slurp(outFile());
        ended.err = testsupport::slurp(errFile());
        return ended;
    }

    Ended runToEnd(const Launch& run) { return wait(start(run)); }

    fs::path outFile() const { return folder_.path() / "stdout.txt"; }
    fs::path errFile() const { return folder_.path() / "stderr.txt"; }
    const fs::path& folder() const { return folder_.path(); }

    // A file of the test's folder holding text.
    std::string file(const std::string& name, const std::string& text) {
        const fs::path path = folder() / name;
        testsupport::spit(path, text);
        return path.string();
    }

private:
    // GoogleTest builds a new fixture for each test, so tests do not see each other's files. Runs
    // within one test share stdout.txt and stderr.txt and must follow one another.
    testsupport::TempFolder folder_{"hairsalon-program"};
};

}  // namespace

TEST_F(ProgramTest, ABadArgumentGivesItsLineAndAPointerToHelp) {
    struct Case {
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {{"--bogus"}, "hairsalon: unknown argument \"--bogus\""},
        {{"--seconds", "+-1"}, "hairsalon: --seconds needs a number of seconds from 0 to 86400, not \"+-1\""},
        {{"--script"}, "hairsalon: --script needs a value"},
    };
    for (const Case& c : cases) {
        const Ended ended = runToEnd({c.args});
        EXPECT_EQ(ended.code, 2) << c.line;
        EXPECT_EQ(ended.err, std::string(c.line) + "\ntry --help\n");
        EXPECT_EQ(ended.out, "");
    }
}

TEST_F(ProgramTest, AnAssetFolderWithoutTheGamesPicturesIsABadArgument) {
    const fs::path empty = folder() / "empty", art = folder() / "art";
    fs::create_directories(empty);
    fs::create_directories(art);
    // Neither file helps: a .png of another name is refused just like a folder with nothing in it.
    file("art/notes.txt", "not a picture");
    file("art/other.png", "a picture the game does not load");
    const std::string plain = file("plain.txt", "a file");
    const std::string gone = (folder() / "gone").string();
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> env;
        std::string line;
    } cases[] = {
        {{"--headless", "--assets", gone}, std::nullopt,
         "hairsalon: --assets \"" + gone + "\": no such folder"},
        {{"--headless", "--assets=" + plain}, std::nullopt,
         "hairsalon: --assets \"" + plain + "\": not a folder"},
        {{"--headless"}, empty.string(),
         "hairsalon: HAIRSALON_ASSETS \"" + empty.string() + "\": holds none of the game's pictures"},
        {{"--assets", art.string()}, std::nullopt,
         "hairsalon: --assets \"" + art.string() + "\": holds none of the game's pictures"},
    };
    for (const Case& c : cases) {
        // HAIRSALON_ASSETS is in the map for every case: nullopt removes a value inherited from
        // the tester's own environment, which could otherwise change the outcome.
        const Ended ended = runToEnd({c.args, {{"HAIRSALON_ASSETS", c.env}}});
        EXPECT_EQ(ended.code, 2) << c.line;
        EXPECT_EQ(ended.err, c.line + "\n");
        EXPECT_EQ(ended.out, "") << c.line;
    }

    // One picture of the game is enough.
    file("art/main_play.png", "");
    // The picture just written is empty, so its name alone gets the folder accepted, and the game
    // still has to reach its title with it.
    const Ended ended = runToEnd({{"--seconds", "0.1", "--assets", art.string()}});
    EXPECT_EQ(ended.code, 0) << ended.err;
    EXPECT_NE(ended.out.find("scene TitleScreen"), std::string::npos) << ended.out;
}

TEST_F(ProgramTest, AScriptThatCannotBeReadWholeRunsNothing) {
    const std::string missing = (folder() / "missing.txt").string();
    struct Case {
        std::string script;
        std::string line;
    } cases[] = {
        {folder().string(), "hairsalon: cannot read the script \"" + folder().string() + "\": Is a directory"},
        {missing, "hairsalon: cannot read the script \"" + missing + "\": No such file or directory"},
    };
    for (const Case& c : cases) {
        const Ended ended = runToEnd({{"--script", c.script}});
        EXPECT_EQ(ended.code, 2) << c.script;
        EXPECT_EQ(ended.err, c.line + "\n");
        EXPECT_EQ(ended.out, "") << c.script;
    }
}

TEST_F(ProgramTest, ATraceThatCannotBeWrittenIsAFailure) {
    const std::string script = file("play.txt", "wait 1\ntap 140 607\nwait 1\n");
    // Two broken outputs and two ways to run make four runs. The arguments are good in each, so
    // the exit code is 1 and not the 2 of a bad argument.
    for (Out out : {Out::Full, Out::Closed}) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--headless", "--seconds", "2"},
              std::vector<std::string>{"--script", script}}) {
            Launch run{args};
            run.out = out;
            const Ended ended = runToEnd(run);
            EXPECT_EQ(ended.code, 1) << testing::PrintToString(args);
            EXPECT_EQ(ended.err, "hairsalon: cannot write the trace\n");
        }
    }
}

TEST_F(ProgramTest, ASignalEndsAHeadlessRunWithoutLeavingItsFolder) {
    // Screenshots keep the run busy for many seconds of real time.
    std::string text = "wait 0.5\n";
    // If the script ended before the signal came, the child would exit by itself and the signal
    // would read 0.
    for (int i = 0; i < 2000; ++i) text += "screenshot " + (folder() / "shot.png").string() + "\n";
    const std::string script = file("busy.txt", text);
    const fs::path tmp = folder() / "tmp";
    fs::create_directories(tmp);
    const auto runFolders = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(tmp)) names.push_back(entry.path().string());
        return names;
    };

    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const pid_t pid = start({{"--script", script}, {{"TMPDIR", tmp.string()}}});
        // Until the game has started in its temporary folder.
        for (int i = 0; i < 3000 && testsupport::slurp(outFile()).find("scene TitleScreen") ==
                                        std::string::npos;
             ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The loop above gives up after 3000 waits of 10 ms, about 30 seconds. One folder here
        // shows that the run is under way; without that, the empty list expected below would prove
        // nothing.
        ASSERT_EQ(runFolders().size(), 1u);
        ::kill(pid, signal);
        const Ended ended = wait(pid);
        // The child must die of the signal itself: SIGTERM gives signal 15 and code -1, while a
        // handler that called exit would give a code and signal 0.
        EXPECT_EQ(ended.signal, signal) << "exit code " << ended.code << ": " << ended.err;
        EXPECT_EQ(runFolders(), std::vector<std::string>{});
    }
}

TEST_F(ProgramTest, NoDisplayMeansNoWindowAndNothingWritten) {
    const fs::path home = folder() / "home";
    fs::create_directories(home);
    Launch run{{}};
    // The tester's session must not reach the child: a display would let the window open, and a
    // data folder named elsewhere could hide writes from the check on HOME.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR",
                             "XDG_DATA_HOME", "HAIRSALON_WRITABLE"})
        run.env[name] = std::nullopt;
    run.env["HOME"] = home.string();
    // A window that does open stays up, so running past 10 seconds is taken as a display being
    // found and skips the test instead of failing it.
    const Ended ended = wait(start(run), 10, false);
    if (ended.hung) GTEST_SKIP() << "SDL found a display here: " << ended.err;
    EXPECT_EQ(ended.code, 1);
    EXPECT_EQ(ended.err, "hairsalon: no display to open a window on; use --headless or --script\n");
    EXPECT_TRUE(fs::is_empty(home)) << "written into the home folder";
}

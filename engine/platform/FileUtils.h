// Where the game finds its assets and keeps its writable files, and small
// whole-file reads and atomic writes. Depends on std::filesystem and the log.
// Defaults: assets from $HAIRSALON_ASSETS else "assets/" (working folder);
// writable from $HAIRSALON_WRITABLE else $XDG_DATA_HOME/hairsalon/ else
// $HOME/.local/share/hairsalon/.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();
    // Drops the instance; the next instance() reads the environment again.
    static void resetInstance();

    // Paths are stored with a trailing '/'.
    void setAssetsPath(const std::string& path);
    const std::string& getAssetsPath() const { return assetsPath_; }
    void setWritablePath(const std::string& path);
    // Ends with '/'; creates the folder (and its parents) when missing.
    std::string getWritablePath();

    // Assets path + name; absolute names and "" are returned as they are.
    std::string fullPathForFilename(const std::string& name) const;
    // True for an existing regular file (the path is used as given).
    bool isFileExist(const std::string& fullPath) const;
    // The whole file as bytes; nullopt when it cannot be read.
    std::optional<std::string> readFile(const std::string& fullPath) const;
    // Writes a temp file beside the target, syncs it and renames it over the
    // target, so the target holds either the old or the new bytes. The folder
    // must exist. False (and a log line) on failure, with the temp file removed.
    // An existing target that is not a regular file (a device such as
    // /dev/null, a pipe) is written in place instead, never replaced.
    bool writeFileAtomically(const std::string& path, std::string_view bytes) const;
    // Removes the temp files writeFileAtomically leaves beside path when the
    // process is killed mid-write (named "<name>.tmp-<pid>-<n>"), nothing
    // else; the number removed.
    int removeStaleTemps(const std::string& path) const;

private:
    FileUtils();
    std::string assetsPath_;
    std::string writablePath_;
};

}  // namespace engine

/*
 * Accepts a folder as soon as one picture name compiled in from the manifest is found in it as a
 * regular file.
 */
#include "common/AssetFolder.h"

#include <filesystem>
#include <system_error>

namespace host {
namespace {

// Every picture name of the manifest, one a line, written by CMake.
const char* const kGamePictures[] = {
#include "GamePictures.inc"
};

}  // namespace

bool isGameAssetFolder(const std::string& folder, std::string& problem) {
    namespace fs = std::filesystem;
    // The error_code overloads do not throw, so a path that cannot be queried ends in one of the
    // refusals below.
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (!fs::exists(status)) {
        problem = "no such folder";
        return false;
    }
    if (!fs::is_directory(status)) {
        problem = "not a folder";
        return false;
    }
    // One hit is enough, and problem is then left untouched.
    for (const char* name : kGamePictures)
        if (fs::is_regular_file(fs::path(folder) / name, ec)) return true;
    problem = "holds none of the game's pictures";
    return false;
}

}  // namespace host

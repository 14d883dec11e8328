// What the fuzz targets share: a quiet engine log, SDL's per-thread error
// text taken up front, and a scratch folder of their own (in memory where the
// machine has /dev/shm, so syncs cost nothing).
#pragma once

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"

namespace fuzzsupport {

// A fresh folder for this process, made once; the log goes nowhere.
inline const std::string& scratchFolder(const char* name) {
    static const std::string folder = [name] {
        engine::setLogSink([](const engine::LogRecord&) {});
        // SDL keeps each thread's error text in memory it takes on the first
        // error and holds for good: taken here, before any input is read.
        SDL_SetError("fuzzing");
        SDL_ClearError();
        namespace fs = std::filesystem;
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path path = base / (std::string("hairsalon-fuzz-") + name + "-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        return path.string() + "/";
    }();
    return folder;
}

inline void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Removes everything in the folder (the files an input left behind).
inline void emptyFolder(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
}

}  // namespace fuzzsupport

/*
 * Resolves asset names to paths, picks the writable folder, and reads or replaces whole files. One
 * lazily created object holds the two folder paths; its constructor takes them from the
 * environment and the setters override them later. File operations use the path exactly as given,
 * so asset names need fullPathForFilename first. A write normally goes through a uniquely named
 * temp file that is synced, closed and renamed over the target, and removeStaleTemps recognises
 * leftovers by the same naming pattern.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// An atomic write's temp file is "<name>" + kTempMark + "<pid>-<n>".
constexpr const char* kTempMark = ".tmp-";

// "<digits>-<digits>", the tail of a temp file's name.
bool isTempNumbers(const std::string& tail) {
    // Splits at the first dash, so "812-3" passes, while "812-3-4" fails on its second part and
    // "-3" on its empty first part.
    const std::size_t dash = tail.find('-');
    auto digits = [](const std::string& part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
    };
    return dash != std::string::npos && digits(tail.substr(0, dash)) && digits(tail.substr(dash + 1));
}

std::unique_ptr<FileUtils>& slot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string envOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string defaultWritablePath() {
    if (std::string p = envOrEmpty("HAIRSALON_WRITABLE"); !p.empty()) return withSlash(p);
    // Relative values of XDG_DATA_HOME are invalid and ignored.
    if (std::string x = envOrEmpty("XDG_DATA_HOME"); !x.empty() && x.front() == '/')
        return withSlash(x) + "hairsalon/";
    if (std::string h = envOrEmpty("HOME"); !h.empty())
        return withSlash(h) + ".local/share/hairsalon/";
    return withSlash((fs::temp_directory_path() / "hairsalon").string());
}

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the pointer and the remainder advance by what
        // it reports; an interrupted call is simply repeated.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; failure only costs durability.
void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the working folder.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes bytes into an existing file that is not a regular one (a device,
// a pipe), which a rename must never replace; errno is kept on failure.
bool writeInPlace(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes);
    // close can overwrite errno, so the write's error is saved first and put back when close
    // succeeds.
    const int err = errno;
    if (::close(fd) != 0) ok = false;
    else if (!ok) errno = err;
    return ok;
}

}  // namespace

FileUtils& FileUtils::instance() {
    if (!slot()) slot().reset(new FileUtils());
    return *slot();
}

void FileUtils::resetInstance() { slot().reset(); }

FileUtils::FileUtils() {
    const std::string assets = envOrEmpty("HAIRSALON_ASSETS");
    assetsPath_ = withSlash(assets.empty() ? std::string("assets/") : assets);
    writablePath_ = defaultWritablePath();
}

void FileUtils::setAssetsPath(const std::string& path) { assetsPath_ = withSlash(path); }

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = withSlash(path); }

std::string FileUtils::getWritablePath() {
    std::error_code ec;
    if (!fs::is_directory(writablePath_, ec)) {
        fs::create_directories(writablePath_, ec);
        if (ec)
            log("FILES: cannot create writable folder \"%s\": %s", writablePath_.c_str(),
                ec.message().c_str());
    }
    // Returned even after a failed creation, which only the log reports.
    return writablePath_;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || name.front() == '/') return name;
    return assetsPath_ + name;
}

bool FileUtils::isFileExist(const std::string& fullPath) const {
    std::error_code ec;
    return !fullPath.empty() && fs::is_regular_file(fullPath, ec);
}

std::optional<std::string> FileUtils::readFile(const std::string& fullPath) const {
    if (!isFileExist(fullPath)) return std::nullopt;
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file makes the insertion above set the fail bit on the output stream, not the
    // input, so it still yields an empty string rather than nullopt.
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view bytes) const {
    // Shared by all calls, so two writes to one path in the same process get different temp names.
    static std::atomic<unsigned> counter{0};
    const fs::path target(path);
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    // A missing target and a regular file both take the temp route. So does a directory, where the
    // rename then fails and the error is logged.
    if (!ec && fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status)) {
        if (writeInPlace(path, bytes)) return true;
        log("FILES: cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const std::string temp =
        path + kTempMark + std::to_string(::getpid()) + "-" + std::to_string(++counter);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("FILES: cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // The bytes must reach the disk before the rename; otherwise a crash could leave the target's
    // name pointing at incomplete data.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        log("FILES: cannot write \"%s\": %s", path.c_str(), std::strerror(err));
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

int FileUtils::removeStaleTemps(const std::string& path) const {
    const fs::path target(path);
    const std::string prefix = target.filename().string() + kTempMark;
    std::error_code ec;
    fs::directory_iterator entries(target.parent_path().empty() ? fs::path(".") : target.parent_path(), ec);
    int removed = 0;
    for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
        const std::string name = entries->path().filename().string();
        // For path "save.dat", "save.dat.tmp-812-1" is removed and "save.dat.tmp-old" stays. A
        // temp still being written matches too, so no write to path may be running.
        if (name.rfind(prefix, 0) != 0 || !isTempNumbers(name.substr(prefix.size()))) continue;
        // A separate error code: a failure on one entry must not stop the loop, which ends when ec
        // is set.
        std::error_code kind;
        if (!entries->is_regular_file(kind)) continue;
        if (fs::remove(entries->path(), kind)) ++removed;
    }
    return removed;
}

}  // namespace engine

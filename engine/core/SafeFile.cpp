/*
 * Reads and replaces small files through POSIX descriptors, reporting failures as text instead of
 * throwing on them. Reading opens the path once and makes its checks on that descriptor. Writing
 * goes to a temporary file that is flushed, renamed over the target and made durable by flushing
 * the folder, in that order.
 */
#include "engine/core/SafeFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

// Uses errno as it stands at the call, so build the message before another system call can change
// it.
std::string Reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// One write may take only part of the text: if 4096 of 10000 bytes go out, the next round starts
// at offset 4096 with 5904 left.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A result of zero counts as failure, since retrying it could loop forever.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has no parent path; its folder is the current one.
    std::string name = folder.empty() ? std::string(".") : folder.string();
    int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

int OpenRegularFile(const std::string& path, bool& missing, std::string& error) {
    missing = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT;
        error = missing ? std::string() : Reason("cannot open", path);
        return -1;
    }
    struct stat st {};
    // The check is on the open descriptor, not the path, so the file checked is the file later
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "not a regular file: " + path;
        return -1;
    }
    return fd;
}

FileText ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    FileText result;
    bool missing = false;
    int fd = OpenRegularFile(path, missing, result.error);
    if (fd < 0) {
        result.status = missing ? FileStatus::Missing : FileStatus::Refused;
        return result;
    }
    // Stays refused through the early returns below; only a complete read sets Ok.
    result.status = FileStatus::Refused;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        result.error = "file too large: " + path;
        return result;
    }
    // The size may change while reading: read one byte past the cap to notice growth.
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = Reason("cannot read", path);
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // A file of exactly maxBytes passes. The text can exceed the cap by at most one buffer
        // before reading stops.
        if (text.size() > maxBytes) {
            ::close(fd);
            result.error = "file too large: " + path;
            return result;
        }
    }
    ::close(fd);
    result.status = FileStatus::Ok;
    result.text = std::move(text);
    return result;
}

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error, mode_t mode) {
    std::filesystem::path file(path);
    // Beside the target because rename replaces a file atomically only within one file system.
    std::string temp = path + ".tmp";
    // A leftover of an interrupted save, or anything planted there, goes first; unlink never
    // follows a link, and the exclusive create below fails if one is planted again meanwhile.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        error = Reason("cannot remove", temp);
        return false;
    }
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        error = Reason("cannot create", temp);
        return false;
    }
    // The process umask can cut the mode given to open, so it is set again here. The data must be
    // flushed before the rename, or a crash could leave the new name on incomplete contents.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        error = Reason("cannot write", temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = Reason("cannot replace", path);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is durable only once the folder holding both names is on disk.
    if (!SyncFolder(file.parent_path())) {
        // The rename has already happened, so the path holds the new text even though this reports
        // failure.
        error = Reason("cannot flush the folder of", path);
        return false;
    }
    return true;
}

}  // namespace engine

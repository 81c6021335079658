// Reading and writing the client's stored files without trusting what sits at their paths.
#pragma once

#include <sys/types.h>
#include <cstddef>
#include <string>

namespace engine {

enum class FileStatus { Ok, Missing, Refused };

struct FileText {
    FileStatus status = FileStatus::Missing;
    std::string text;
    std::string error;  // why the file was refused; empty when it is merely missing
    explicit operator bool() const { return status == FileStatus::Ok; }
};

// Opens `path` for reading only if it is a regular file and not a symbolic link, without waiting
// on a FIFO or device. Returns the descriptor, or -1 with `missing` telling an absent file apart.
int OpenRegularFile(const std::string& path, bool& missing, std::string& error);

// The whole file when it is a regular file of at most `maxBytes`; anything else is refused.
FileText ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Replaces `path` with `text` so that a crash or power loss leaves the old or the new file whole.
// The temporary beside it is created exclusively and never through a link; both the file and its
// folder are flushed before this reports success. On failure `error` says why.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error, mode_t mode = 0600);

}  // namespace engine

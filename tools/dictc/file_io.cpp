/*
 * Moves whole files between disk and memory with POSIX calls and turns each failure into a message
 * built from errno. Reading appends fixed-size chunks until end of file. Writing fills a temporary
 * file beside the target, then sets its mode, syncs, closes and renames it, in that order, so the
 * target name never refers to a half-written file.
 */
#include "tools/dictc/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vocabrix::dictc {

// Reads errno as it stands, so call it before any cleanup that may overwrite it.
std::string describeErrno(const std::string &what, const std::string &path) {
    return what + " " + path + ": " + std::strerror(errno);
}

namespace {

bool writeAll(int fd, const std::uint8_t *data, std::size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop advances by what was accepted.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool readWholeFile(const std::string &path, std::string *out, std::string *error) {
    out->clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = describeErrno("cannot open", path);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        // Set after close, which may itself change errno.
        errno = EISDIR;
        *error = describeErrno("cannot read", path);
        return false;
    }
    char buffer[1 << 16];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0) {
            if (errno == EINTR) continue;
            *error = describeErrno("cannot read", path);
            ::close(fd);
            // Drops the chunks read so far, so *out is empty after a failure.
            out->clear();
            return false;
        }
        if (got == 0) break;
        out->append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

bool writeFileAtomically(const std::string &path, const std::vector<std::uint8_t> &bytes,
                         std::string *error) {
    std::string temporary = path + ".tmp-XXXXXX";
    // mkstemp replaces the Xs in place, so temporary then holds the real name.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        *error = describeErrno("cannot create a temporary file for", path);
        return false;
    }
    const auto abandon = [&](const std::string &message) {
        *error = message;
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    };
    if (!writeAll(fd, bytes.data(), bytes.size())) {
        // The message is built before abandon runs, so close and unlink cannot disturb errno.
        return abandon(describeErrno("cannot write", temporary));
    }
    if (::fchmod(fd, 0644) != 0) {
        return abandon(describeErrno("cannot set the mode of", temporary));
    }
    if (::fsync(fd) != 0) {
        return abandon(describeErrno("cannot flush", temporary));
    }
    // A failed close must not be repeated, so this path does not use abandon.
    if (::close(fd) != 0) {
        *error = describeErrno("cannot close", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = describeErrno("cannot rename " + temporary + " to", path);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace vocabrix::dictc

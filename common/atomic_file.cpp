// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace common {

namespace {

// A writer killed between creating its temporary file and renaming it leaves that file behind.
// A writer holds an flock on its temporary file until the rename, and the kernel drops it when
// the writer dies, so a file that can be locked is provably stranded; one that is locked belongs
// to a write going on now (a second login of the same user, on a home shared between machines)
// and is left alone.
void removeStrandedTemps(const std::string& dir, const std::string& prefix) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (const dirent* entry = readdir(d)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = dir + "/" + name;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(path.c_str());
        close(fd);
    }
    closedir(d);
}

// A temporary file of this write, locked for as long as the write goes on. A sweep by another
// writer may remove the file between its creation and the lock; then a fresh one is made.
int createLockedTemp(std::string& temp, const std::string& pattern) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        temp = pattern;
        const int fd = mkstemp(temp.data());
        if (fd < 0) return -1;
        struct stat st {};
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        close(fd);
    }
    errno = EAGAIN;
    return -1;
}

}  // namespace

bool writeAll(int fd, const std::string& content, std::string& reason, const WriteFunction& write) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t n = write ? write(fd, data, left) : ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            reason = std::strerror(n < 0 ? errno : ENOSPC);
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool replaceFile(const std::string& path, mode_t mode, const FillFunction& fill,
                 std::string& reason) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string prefix =
        "." + (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
    removeStrandedTemps(dir, prefix);
    std::string temp;
    const int fd = createLockedTemp(temp, dir + "/" + prefix + "XXXXXX");
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // mkstemp creates the file private.
    fchmod(fd, mode);
    bool ok = fill(fd, temp, reason);
    if (ok && fsync(fd) != 0) {
        reason = std::strerror(errno);
        ok = false;
    }
    // Renamed while still open, so the lock covers the file until it has its final name; the
    // data is on disk already, so closing cannot lose it.
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        reason = std::strerror(errno);
        ok = false;
    }
    close(fd);
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

}  // namespace common

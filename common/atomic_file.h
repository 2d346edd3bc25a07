// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A file written whole or not at all: the content goes to a temporary file beside it, which is
// flushed to disk and renamed over it, so a crash, a kill or a full disk midway leaves the old
// file or the new one, never a damaged one. Used for the settings file, the audio layer's own
// OpenAL configuration and the sound pack's files. Includes no module of the program.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace common {

// Fills the temporary file: through its descriptor, or by its path for a library that opens
// files itself. False with the reason on failure.
using FillFunction = std::function<bool(int fd, const std::string& temporary, std::string& reason)>;

// Replaces path with what fill writes, the new file with the given mode. On failure path is as
// it was, the temporary file is gone, and reason says why. A temporary file left beside path by
// a writer that was killed midway is removed first; one that another writer holds (each holds an
// flock on its own until its rename) is left alone.
bool replaceFile(const std::string& path, mode_t mode, const FillFunction& fill,
                 std::string& reason);

// Writes all of content to fd, write standing in for ::write (tests inject a failing one);
// false with the reason (a write that makes no progress counts as a full disk).
using WriteFunction = std::function<ssize_t(int fd, const void* data, size_t size)>;
bool writeAll(int fd, const std::string& content, std::string& reason,
              const WriteFunction& write = nullptr);

}  // namespace common

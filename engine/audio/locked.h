// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Proof that the audio library's lock is held. Internal to the audio library
// (al_audio_library.h).
#pragma once

#include <mutex>

namespace engine::al {

class Core;

// The core's mutex, held for as long as this lives. Only the core makes one, from its own mutex
// (Core::lock()); a function that reads or changes the state the mutex guards (the stream table,
// the streams' shared fields, the device, the level) takes a `const Locked&`, so a call without
// the lock does not compile.
class Locked {
public:
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    friend class Core;
    explicit Locked(std::mutex& mutex) : m_guard(mutex) {}

    std::lock_guard<std::mutex> m_guard;
};

}  // namespace engine::al

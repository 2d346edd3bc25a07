// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The audio library's process environment: which output plays, which of OpenAL's drivers it may
// use, and the private configuration file OpenAL reads at its first use. OpenAL reads its
// drivers and its configuration once per process, so all of this is decided before the first
// device is opened and stays for the process. Internal to the audio library
// (al_audio_library.h); the thread that opens and closes the library calls these.
#pragma once

namespace engine::al {

// True when the mix plays through the program's own stream on the sound server; false when
// OpenAL plays it through its own output (asked for, or another driver named for it).
bool playsThroughOwnStream();

// Called just before OpenAL is first used: from then on it has read its drivers.
void markOpenAlInUse();

// Keeps OpenAL from ever using its PulseAudio backend in this process, if it is not too late.
void leaveOutOpenAlsPulseBackend();

// Writes OpenAL's configuration file for this process (once, and only when the user named none).
void writeLibraryConfig();

// Removes the folder of our own made for the configuration file, if one was made.
void removeOwnConfigFolder();

}  // namespace engine::al

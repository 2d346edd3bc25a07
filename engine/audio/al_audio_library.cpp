// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/al_audio_library.h"

#include <algorithm>

#include "engine/audio/core.h"

namespace engine {
namespace {

constexpr int kRenderBlock = 1024;

}  // namespace

AlAudioLibrary::AlAudioLibrary(Output output) : m_core(std::make_shared<al::Core>(output)) {}

AlAudioLibrary::~AlAudioLibrary() { m_core->BASS_Free(); }

uint32_t AlAudioLibrary::BASS_GetVersion() { return kLibraryVersion; }

int AlAudioLibrary::BASS_Init(int /*device*/, uint32_t freq, uint32_t /*flags*/, void* /*window*/) {
    return m_core->BASS_Init(freq);
}
Handle AlAudioLibrary::BASS_StreamCreateFile(const std::string& path, uint32_t flags) {
    return m_core->BASS_StreamCreateFile(path, flags);
}
int AlAudioLibrary::BASS_ChannelSetAttribute(Handle h, uint32_t attrib, float value) {
    return m_core->BASS_ChannelSetAttribute(h, attrib, value);
}
int AlAudioLibrary::BASS_ChannelPlay(Handle h, int restart) {
    return m_core->BASS_ChannelPlay(h, restart);
}
int AlAudioLibrary::BASS_ChannelStop(Handle h) { return m_core->BASS_ChannelStop(h); }
int AlAudioLibrary::BASS_StreamFree(Handle h) { return m_core->BASS_StreamFree(h); }
uint32_t AlAudioLibrary::BASS_ChannelIsActive(Handle h) { return m_core->BASS_ChannelIsActive(h); }
int AlAudioLibrary::BASS_Stop() { return m_core->BASS_Stop(); }
int AlAudioLibrary::BASS_Free() { return m_core->BASS_Free(); }
bool AlAudioLibrary::setWaveVolume(uint32_t word) {
    m_core->setLevel(
        OutputLevel{static_cast<uint16_t>(word & 0xFFFF), static_cast<uint16_t>(word >> 16)});
    return true;
}
void AlAudioLibrary::pump() { m_core->pump(); }
void AlAudioLibrary::render(float* out, int frames) { m_core->render(out, frames); }

std::vector<float> AlAudioLibrary::renderFrames(int frames) {
    std::vector<float> out(2 * static_cast<size_t>(std::max(frames, 0)));
    for (int done = 0; done < frames; done += kRenderBlock) {
        pump();
        render(out.data() + 2 * static_cast<size_t>(done), std::min(kRenderBlock, frames - done));
    }
    return out;
}

}  // namespace engine

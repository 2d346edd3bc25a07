// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/device.h"

#include <AL/al.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <thread>
#include <utility>

#include "engine/audio/process_setup.h"

namespace engine::al {
namespace {

// The output on a sound server: the mix is rendered into a PulseAudio stream (PipeWire's pulse
// server too) of the program's own. A soundscape needs no low latency, only controls that are
// heard promptly: gains act where the mix is rendered, so a change waits behind what the stream
// already holds, at most kOutputLatency. The server asks for kOutputRequest at a time, which is
// how often the output wakes; it keeps what is left, 30 ms here, in its own buffer (half of what
// exceeds two requests), so it wakes rarely itself too.
constexpr auto kOutputLatency = std::chrono::milliseconds(210);
constexpr auto kOutputRequest = std::chrono::milliseconds(75);

}  // namespace

void reportServerHangs() {
    std::fprintf(stderr, "ombrelin: the sound server does not answer; closing without it\n");
}

std::unique_ptr<Device> Device::open(Output output, uint32_t frequency, bool standInWhileUnanswered,
                                     const std::optional<OutputLevel>& level) {
    auto d = std::make_unique<Device>();
    // The real output keeps the mix from clipping into a click at the rare moment when
    // several loud layers meet (a thunder strike over songs and insects): through its own
    // stream with a limiter of its own that costs next to nothing (peak_limiter.h), through
    // OpenAL's own output with OpenAL's. The loopback output of the tests does without, so
    // that what they read back is exactly what the sources carried.
    if (output == Output::kDevice) {
        writeLibraryConfig();
        if (playsThroughOwnStream() && !d->openOwnStream(standInWhileUnanswered, level)) {
            return nullptr;
        }
    }
    markOpenAlInUse();
    const bool libraryLimiter = output == Output::kDevice && !d->stream && !d->standIn;
    std::vector<ALCint> attribs = {ALC_OUTPUT_LIMITER_SOFT, libraryLimiter ? ALC_TRUE : ALC_FALSE};
    if (output == Output::kLoopback || d->stream || d->standIn) {
        if (!d->openRenderedOnDemand(frequency, attribs)) return nullptr;
    } else if (!d->openOpenAlsOwn()) {
        return nullptr;
    }
    attribs.push_back(0);
    d->context = alcCreateContext(d->device, attribs.data());
    if (!d->context) return nullptr;
    d->finishOpen();
    return d;
}

// The program's own stream on the sound server. False when the server does not answer and no
// stand-in is wanted; with one, the stand-in takes the stream's place.
bool Device::openOwnStream(bool standInWhileUnanswered, const std::optional<OutputLevel>& level) {
    bool unanswered = false;
    stream =
        PulseOutput::open(kOutputLatency, kOutputRequest, level ? &*level : nullptr, unanswered);
    if (!unanswered) return true;
    if (!standInWhileUnanswered) return false;
    leaveOutOpenAlsPulseBackend();
    standIn = true;
    return true;
}

// Rendered on demand: by the test at the rate it asked for, or into the sound server's stream
// at the sink's own rate, so nothing is resampled twice. A stand-in is never rendered.
bool Device::openRenderedOnDemand(uint32_t frequency, std::vector<ALCint>& attribs) {
    const uint32_t rate = stream ? stream->rate() : frequency;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!openLoopback) return false;
    device = openLoopback(nullptr);
    if (!device) return false;
    renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
    if (!renderSamples) return false;
    // Plain stereo float with nothing after the mix.
    attribs.insert(attribs.end(), {ALC_FREQUENCY, static_cast<ALCint>(rate),
                                   ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                   ALC_FLOAT_SOFT, ALC_HRTF_SOFT, ALC_FALSE});
    return true;
}

// No sound server of its own to play on: the library's own output (another driver named in
// ALSOFT_DRIVERS, or its PulseAudio backend when the stream did not open). It mixes at the
// server's rate when no rate is asked for.
bool Device::openOpenAlsOwn() {
    device = alcOpenDevice(nullptr);
    if (!device) return false;
    if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device") == ALC_TRUE) {
        pause =
            reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
        resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(
            alcGetProcAddress(device, "alcDeviceResumeSOFT"));
    }
    return true;
}

// With the context made: the program's stream starts pulling the mix through its limiter.
void Device::finishOpen() {
    if (stream) {
        limiter = std::make_unique<PeakLimiter>(stream->rate());
        stream->setRender([device = device, render = renderSamples, limiter = limiter.get()](
                              float* out, size_t frames) {
            render(device, out, static_cast<ALCsizei>(frames));
            limiter->process(out, frames);
        });
        paused = true;  // the stream starts corked
        canDetectLoss = true;
    } else if (standIn) {
        canDetectLoss = true;
    } else {
        canDetectLoss = alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE;
    }
}

Device::~Device() {
    stream.reset();  // no render runs from here on
    if (context) {
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
}

void Device::makeCurrent() {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
}

void Device::applyLevel(const OutputLevel& level) {
    if (standIn) return;
    if (stream) {
        stream->setLevel(level);
        return;
    }
    const double v = std::max(level.left, level.right) / 65535.0;
    alListenerf(AL_GAIN, static_cast<ALfloat>(v * v * v));
}

void Device::setIdle(bool idle) {
    if (idle == paused) return;
    if (stream) {
        stream->setCorked(idle);
        paused = idle;
        return;
    }
    if (!pause || !resume) return;
    if (idle) {
        pause(device);
    } else {
        resume(device);
    }
    paused = idle;
}

bool Device::connected() {
    if (standIn) return false;
    if (stream) return stream->connected();
    ALCint value = ALC_TRUE;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &value);
    return value != ALC_FALSE;
}

void closeWithin(std::unique_ptr<Device> device, std::chrono::milliseconds limit) {
    if (!device) return;
    std::promise<void> closed;
    std::future<void> done = closed.get_future();
    std::thread closer([d = std::move(device), c = std::move(closed)]() mutable {
        d.reset();
        c.set_value();
    });
    if (done.wait_for(limit) == std::future_status::ready) {
        closer.join();
    } else {
        reportServerHangs();
        closer.detach();
    }
}

}  // namespace engine::al

// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/pulse_output.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>
#include <pulse/volume.h>

#include <algorithm>

namespace engine {

// Waits on the loop (its lock held) until `done` holds or the deadline has passed.
struct PulseWaiter {
    pa_threaded_mainloop* loop;
    bool late = false;

    template <typename Done>
    bool until(Done done) {
        while (!done()) {
            if (late) return false;
            pa_threaded_mainloop_wait(loop);
        }
        return true;
    }
};

namespace {

// How long opening waits for the server: a loaded desktop's server answers well within it, a
// hung one must not hold the caller (the UI at start, the feeder when the server comes back).
constexpr pa_usec_t kAnswerDeadlineUs =
    static_cast<pa_usec_t>(PulseOutput::kAnswerDeadline.count()) * PA_USEC_PER_MSEC;
// The rate asked for when the sink's own cannot be read.
constexpr uint32_t kFallbackRate = 48000;

class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : m_loop(loop) {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

void wakeWaiter(pa_threaded_mainloop* loop) { pa_threaded_mainloop_signal(loop, 0); }
void onContextState(pa_context*, void* loop) {
    wakeWaiter(static_cast<pa_threaded_mainloop*>(loop));
}
void onStreamState(pa_stream*, void* loop) { wakeWaiter(static_cast<pa_threaded_mainloop*>(loop)); }
void onDeadline(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* waiter) {
    auto* w = static_cast<PulseWaiter*>(waiter);
    w->late = true;
    wakeWaiter(w->loop);
}

struct SinkRate {
    pa_threaded_mainloop* loop;
    uint32_t rate = 0;
    bool done = false;
};

void onSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* data) {
    auto* s = static_cast<SinkRate*>(data);
    if (info && !s->rate) s->rate = info->sample_spec.rate;
    if (eol != 0 || !info) {
        s->done = true;
        wakeWaiter(s->loop);
    }
}

// The stream is stereo: the left level on its first channel, the right on its second.
pa_cvolume streamVolume(const OutputLevel& level) {
    pa_cvolume volume;
    pa_cvolume_init(&volume);
    volume.channels = 2;
    volume.values[0] = paVolumeForLevel(level.left);
    volume.values[1] = paVolumeForLevel(level.right);
    return volume;
}

pa_usec_t microseconds(std::chrono::milliseconds ms) {
    return static_cast<pa_usec_t>(ms.count()) * PA_USEC_PER_MSEC;
}

pa_context* newContext(pa_threaded_mainloop* loop) {
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Ombrelin");
    pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, "ombrelin");
    // No media role: the servers' stream restore would key the saved sink and volume on it and
    // share them with every other music player, pinning the soundscape to a sink one of them
    // was once moved to instead of following the default output.
    pa_context* context =
        pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), "Ombrelin", props);
    pa_proplist_free(props);
    return context;
}

// Connects without spawning a server and waits until it is ready, fails, or the deadline passes.
bool connectContext(pa_context* context, PulseWaiter& waiter) {
    pa_context_set_state_callback(context, onContextState, waiter.loop);
    return pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
           waiter.until([context] {
               const pa_context_state_t state = pa_context_get_state(context);
               return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
           }) &&
           pa_context_get_state(context) == PA_CONTEXT_READY;
}

// The default sink's rate, or kFallbackRate when it cannot be read.
uint32_t defaultSinkRate(pa_context* context, PulseWaiter& waiter) {
    SinkRate sink{waiter.loop};
    if (pa_operation* o =
            pa_context_get_sink_info_by_name(context, "@DEFAULT_SINK@", onSinkInfo, &sink)) {
        waiter.until([&sink] { return sink.done; });
        // A reply after the deadline must not reach `sink`, gone by then.
        if (!sink.done) pa_operation_cancel(o);
        pa_operation_unref(o);
    }
    return sink.rate >= 8000 && sink.rate <= 192000 ? sink.rate : kFallbackRate;
}

pa_stream* newStream(pa_context* context, uint32_t rate) {
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, rate, 2};
    pa_channel_map map;
    pa_channel_map_init_stereo(&map);
    // The program sets its own level on every stream it opens (from its settings), so a session
    // manager's saved level for it must not override that: WirePlumber leaves a stream with this
    // property alone (PulseAudio's stream restore already does, since the level is given at the
    // connect).
    pa_proplist* streamProps = pa_proplist_new();
    pa_proplist_sets(streamProps, "state.restore-props", "false");
    pa_stream* stream =
        pa_stream_new_with_proplist(context, "Soundscape", &format, &map, streamProps);
    pa_proplist_free(streamProps);
    return stream;
}

// The server splits the latency between its own buffer and this stream's, and asks for
// `request` at a time.
pa_buffer_attr bufferAttr(pa_usec_t latency, pa_usec_t request, const pa_sample_spec& format) {
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(latency, &format));
    attr.prebuf = static_cast<uint32_t>(-1);
    attr.minreq = static_cast<uint32_t>(pa_usec_to_bytes(request, &format));
    attr.fragsize = static_cast<uint32_t>(-1);
    return attr;
}

// Connected corked at the program's level: the server's stream restore then leaves it as it
// is, and the first sound is heard at that level. Waits until the stream is ready or fails.
bool connectPlayback(pa_stream* stream, const pa_buffer_attr& attr, const OutputLevel* level,
                     PulseWaiter& waiter) {
    const auto flags = static_cast<pa_stream_flags_t>(
        PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY | PA_STREAM_RELATIVE_VOLUME);
    const pa_cvolume volume = streamVolume(level ? *level : OutputLevel{});
    return pa_stream_connect_playback(stream, nullptr, &attr, flags, level ? &volume : nullptr,
                                      nullptr) >= 0 &&
           waiter.until([stream] {
               const pa_stream_state_t state = pa_stream_get_state(stream);
               return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
           }) &&
           pa_stream_get_state(stream) == PA_STREAM_READY;
}

}  // namespace

uint32_t paVolumeForLevel(uint16_t v) {
    return static_cast<uint32_t>((static_cast<uint64_t>(PA_VOLUME_NORM) * v + 65535 / 2) / 65535);
}

std::unique_ptr<PulseOutput> PulseOutput::open(std::chrono::milliseconds latency,
                                               std::chrono::milliseconds request,
                                               const OutputLevel* level, bool& unanswered) {
    unanswered = false;
    std::unique_ptr<PulseOutput> out(new PulseOutput);
    out->m_loop = pa_threaded_mainloop_new();
    if (!out->m_loop) return nullptr;
    out->m_context = newContext(out->m_loop);
    if (!out->m_context || pa_threaded_mainloop_start(out->m_loop) < 0) return nullptr;

    bool ready = false;
    {
        LoopLock lock(out->m_loop);
        pa_context* context = out->m_context;
        PulseWaiter waiter{out->m_loop};
        pa_time_event* deadline = pa_context_rttime_new(
            context, pa_rtclock_now() + kAnswerDeadlineUs, onDeadline, &waiter);
        ready = connectContext(context, waiter);
        if (ready) {
            // Mixed at the sink's own rate, so the server resamples nothing.
            out->m_stream = newStream(context, defaultSinkRate(context, waiter));
            ready = out->m_stream != nullptr;
        }
        if (ready) ready = out->connectStream(latency, request, level, waiter);
        pa_threaded_mainloop_get_api(out->m_loop)->time_free(deadline);
        // A server that is not there fails the connect at once; only one that was reached and
        // then kept silent lets the deadline pass.
        unanswered = !ready && waiter.late;
    }
    return ready ? std::move(out) : nullptr;
}

// Connects the stream, corked, at the program's level, and waits for the level to hold. The
// loop's lock is held.
bool PulseOutput::connectStream(std::chrono::milliseconds latency,
                                std::chrono::milliseconds request, const OutputLevel* level,
                                PulseWaiter& waiter) {
    pa_stream* stream = m_stream;
    const pa_sample_spec& format = *pa_stream_get_sample_spec(stream);
    pa_stream_set_state_callback(stream, onStreamState, m_loop);
    pa_stream_set_write_callback(stream, onWrite, this);
    pa_stream_set_underflow_callback(stream, onUnderflow, this);
    bool ready = connectPlayback(
        stream, bufferAttr(microseconds(latency), microseconds(request), format), level, waiter);
    // PipeWire's pulse server (0.3.65) ignores the level given at the connect, so it is set once
    // more, and confirmed, while the stream is still corked: nothing is heard before it holds.
    if (ready && level) {
        m_level = *level;
        requestLevel();
        ready = waiter.until([this] { return m_levelsAnswered > 0; });
    }
    if (ready) m_rate = format.rate;
    // The going-idle cork waits for what is buffered to be heard: the server may grant more
    // than was asked for, so the longer of the two.
    m_latency = microseconds(latency);
    m_request = microseconds(request);
    if (const pa_buffer_attr* granted = ready ? pa_stream_get_buffer_attr(stream) : nullptr) {
        m_latency = std::max(m_latency, pa_bytes_to_usec(granted->tlength, &format));
    }
    return ready;
}

PulseOutput::~PulseOutput() {
    if (!m_loop) return;
    pa_threaded_mainloop_stop(m_loop);  // no callback runs from here on
    if (m_corkDue) pa_threaded_mainloop_get_api(m_loop)->time_free(m_corkDue);
    if (m_stream) {
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_set_underflow_callback(m_stream, nullptr, nullptr);
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
    }
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    pa_threaded_mainloop_free(m_loop);
}

void PulseOutput::setRender(Render render) {
    LoopLock lock(m_loop);
    m_render = std::move(render);
}

void PulseOutput::onWrite(pa_stream* /*stream*/, size_t /*bytes*/, void* data) {
    static_cast<PulseOutput*>(data)->fill();
}

// Renders all the server has asked for, in the pieces of its memory libpulse hands out. Called
// on the loop thread or with its lock held.
void PulseOutput::fill() {
    pa_stream* stream = m_stream;
    if (!m_render || !stream) return;  // what is asked for meanwhile is written at the uncork
    size_t wanted = pa_stream_writable_size(stream);
    if (wanted == static_cast<size_t>(-1)) return;
    const size_t frameBytes = 2 * sizeof(float);
    wanted -= wanted % frameBytes;
    while (wanted > 0) {
        void* buffer = nullptr;
        size_t bytes = wanted;
        if (pa_stream_begin_write(stream, &buffer, &bytes) < 0 || !buffer) return;
        bytes = std::min(bytes, wanted);
        bytes -= bytes % frameBytes;
        if (bytes == 0) {
            pa_stream_cancel_write(stream);
            return;
        }
        m_render(static_cast<float*>(buffer), bytes / frameBytes);
        if (pa_stream_write(stream, buffer, bytes, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
        wanted -= bytes;
    }
}

// Going idle corks only once what was mixed before has been heard: until then the stream keeps
// playing (the mix is silent by now), so the tail of the last sound is not cut off. Coming back
// drops that silence from the server's buffer, so the new sound starts at once.
void PulseOutput::setCorked(bool corked) {
    LoopLock lock(m_loop);
    if (!m_stream || !PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream))) return;
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
    if (corked) {
        if (m_corked || m_corkDue) return;
        m_corkDue = pa_context_rttime_new(m_context, pa_rtclock_now() + m_latency + kCorkMarginUs,
                                          onCorkDue, this);
        return;
    }
    if (m_corkDue) {
        api->time_free(m_corkDue);
        m_corkDue = nullptr;
    }
    if (!m_corked) return;
    m_corked = false;
    m_uncorkedAt = pa_rtclock_now();
    if (pa_operation* o = pa_stream_flush(m_stream, nullptr, nullptr)) pa_operation_unref(o);
    if (pa_operation* o = pa_stream_cork(m_stream, 0, nullptr, nullptr)) pa_operation_unref(o);
    fill();  // what was asked for while the render was not set yet; the flushed part follows
}

void PulseOutput::onCorkDue(pa_mainloop_api* api, pa_time_event* event, const struct timeval*,
                            void* data) {
    auto* self = static_cast<PulseOutput*>(data);
    api->time_free(event);
    self->m_corkDue = nullptr;
    self->m_corked = true;
    if (pa_operation* o = pa_stream_cork(self->m_stream, 1, nullptr, nullptr)) {
        pa_operation_unref(o);
    }
}

// The stream ran dry: the machine is so busy that the loop thread did not get to run for longer
// than the buffer lasts. A background player must not stutter, so from then on the buffer is
// half as large again (up to kMaxLatencyUs): the controls take longer to be heard on such a
// machine, the sound plays on. The server keeps asking for the same slices, and keeps the extra
// in its own buffer.
void PulseOutput::onUnderflow(pa_stream* stream, void* data) {
    auto* self = static_cast<PulseOutput*>(data);
    // The server reports one as a stream starts or comes back from a cork: not a starved loop.
    if (self->m_corked || self->m_latency >= kMaxLatencyUs ||
        pa_rtclock_now() < self->m_uncorkedAt + kSettleUs) {
        return;
    }
    self->m_latency = std::min(self->m_latency * 3 / 2, kMaxLatencyUs);
    const pa_sample_spec& format = *pa_stream_get_sample_spec(stream);
    const pa_buffer_attr attr = bufferAttr(self->m_latency, self->m_request, format);
    if (pa_operation* o = pa_stream_set_buffer_attr(stream, &attr, nullptr, nullptr)) {
        pa_operation_unref(o);
    }
}

void PulseOutput::setLevel(const OutputLevel& level) {
    LoopLock lock(m_loop);
    m_level = level;
    requestLevel();
}

// The level is relative to the sink the stream plays on, as volume mixers show it. A sink with
// flat volumes (PulseAudio's flat-volumes = yes) takes a stream's volume as absolute instead and
// raises itself to the loudest stream: there the level is set as that share of the sink's own
// volume, so the sink stays where the user put it. So each change first reads the sink; with the
// loop lock held.
void PulseOutput::requestLevel() {
    if (!m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY) return;
    if (pa_operation* o = pa_context_get_sink_info_by_index(
            m_context, pa_stream_get_device_index(m_stream), onLevelSink, this)) {
        pa_operation_unref(o);
    }
}

void PulseOutput::onLevelSink(pa_context* context, const pa_sink_info* info, int eol, void* data) {
    auto* self = static_cast<PulseOutput*>(data);
    if (eol < 0) onLevelSet(context, 0, data);  // no such sink (any more): answered all the same
    if (eol != 0 || !info || !self->m_stream) return;
    pa_cvolume volume = streamVolume(self->m_level);
    if (info->flags & PA_SINK_FLAT_VOLUME) {
        const pa_volume_t sink = pa_cvolume_max(&info->volume);
        for (unsigned c = 0; c < volume.channels; ++c)
            volume.values[c] = pa_sw_volume_multiply(volume.values[c], sink);
    }
    if (pa_operation* o = pa_context_set_sink_input_volume(
            context, pa_stream_get_index(self->m_stream), &volume, onLevelSet, self)) {
        pa_operation_unref(o);
    }
}

void PulseOutput::onLevelSet(pa_context*, int, void* data) {
    auto* self = static_cast<PulseOutput*>(data);
    self->m_levelsAnswered++;
    wakeWaiter(self->m_loop);
}

bool PulseOutput::connected() {
    LoopLock lock(m_loop);
    return PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)) && m_stream &&
           PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream));
}

}  // namespace engine

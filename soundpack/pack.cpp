// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pack.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "birds.h"
#include "engine/recordings.h"
#include "loudness.h"
#include "synth.h"

namespace soundpack {
namespace {

namespace recordings = engine::recordings;
// The generator's own counts of species, insects and calls match the sets it renders.
static_assert(recordings::kSongs.size() == size_t{kSongCount} &&
              recordings::kInsects.size() == size_t{kInsectCount} &&
              recordings::kExtraBirds.size() == size_t{kCallCount});

std::vector<Entry> makeCatalogue() {
    std::vector<Entry> c;
    uint64_t seed = 0x0B1E5EEDull;
    auto add = [&](const engine::Recording& r, Sound sound, Kind kind, int index, double full,
                   double shortSec) {
        c.push_back({std::string(engine::folderName(r.folder)), std::string(r.name), sound, kind,
                     index, full, shortSec, ++seed * 7919});
    };
    add(recordings::kBrooks[0], Sound::Brook, Kind::Loop, 0, 90, 4);
    add(recordings::kBrooks[1], Sound::Brook, Kind::Loop, 1, 75, 4);
    add(recordings::kDistantBirds[0], Sound::Chorus, Kind::Loop, 1, 120, 5);
    add(recordings::kDistantBirds[1], Sound::Chorus, Kind::Loop, 2, 100, 5);
    add(recordings::kRainLoop, Sound::Rain, Kind::Loop, 0, 90, 4);
    add(recordings::kThunderLoop, Sound::Thunder, Kind::Loop, 0, 180, 12);
    for (int i = 1; i <= kSongCount; ++i)
        add(recordings::kSongs[i - 1], Sound::Song, Kind::OneShot, i, 0, 0);
    for (int i = 1; i <= kInsectCount; ++i)
        add(recordings::kInsects[i - 1], Sound::Insect, Kind::OneShot, i, 0, 0);
    for (int i = 1; i <= kCallCount; ++i)
        add(recordings::kExtraBirds[i - 1], Sound::Call, Kind::OneShot, i, 0, 0);
    add(recordings::kLongRain, Sound::Rain, Kind::Long, 0, 720, 6);
    add(recordings::kLongStorm, Sound::Rain, Kind::Long, 1, 720, 8);
    return c;
}

// Scales to a loudness target, then limits peaks and corrects the gain the limiter took, so the
// level holds within a fraction of a dB and no peak comes near full scale after encoding.
void level(Stereo& s, size_t measureFrames, double targetLufs, bool loudestWindow) {
    auto measure = [&]() {
        Stereo part(measureFrames);
        std::copy(s.l.begin(), s.l.begin() + static_cast<long>(measureFrames), part.l.begin());
        std::copy(s.r.begin(), s.r.begin() + static_cast<long>(measureFrames), part.r.begin());
        return loudestWindow ? maxMomentaryLoudness(part) : integratedLoudness(part);
    };
    for (int pass = 0; pass < 3; ++pass) {
        const double lufs = measure();
        if (lufs < -150) return;
        s.scale(dbToGain(targetLufs - lufs));
        limitPeaks(s, kPeakCeiling, 0.004);
    }
}

// Every sound has its renderer; a sound catalogued in the wrong kind is a programming error
// that stops the generator rather than writing a silent file.
Stereo renderLoop(const Entry& e, size_t length, size_t extra, Rng& rng) {
    switch (e.sound) {
        case Sound::Brook:
            return renderBrook(e.index == 1, length, extra, rng);
        case Sound::Chorus:
            return renderChorus(e.index, length, extra, rng);
        case Sound::Rain:
            return renderRainLoop(length, extra, rng);
        case Sound::Thunder:
            return renderThunderBed(length, extra, rng);
        case Sound::Song:
        case Sound::Call:
        case Sound::Insect:
            break;
    }
    std::abort();
}

Stereo renderOneShot(const Entry& e, Rng& rng) {
    switch (e.sound) {
        case Sound::Song:
            return renderSong(e.index, rng);
        case Sound::Call:
            return renderCall(e.index, rng);
        case Sound::Insect:
            return renderInsect(e.index, rng);
        case Sound::Brook:
        case Sound::Chorus:
        case Sound::Rain:
        case Sound::Thunder:
            break;
    }
    std::abort();
}

}  // namespace

const std::vector<Entry>& catalogue() {
    static const std::vector<Entry> c = makeCatalogue();
    return c;
}

std::string describe(const Entry& e) {
    switch (e.sound) {
        case Sound::Song:
            return songSpecies(speciesOfFile(e.index)).name;
        case Sound::Call:
            return callKind(callOfFile(e.index)).name;
        case Sound::Insect:
            return insectName(e.index);
        case Sound::Brook:
            return e.index == 1 ? "lively brook" : "small brook";
        case Sound::Chorus:
            return "dawn chorus " + std::to_string(e.index);
        case Sound::Thunder:
            return "thunder bed";
        case Sound::Rain:
            if (e.kind == Kind::Long)
                return e.index == 1 ? "12 min rain with storm" : "12 min rain";
            return "steady rain";
    }
    std::abort();
}

const Entry* findEntry(const std::string& name) {
    for (const Entry& e : catalogue()) {
        if (e.name == name || e.folder + "/" + e.name == name) return &e;
    }
    return nullptr;
}

Rendered render(const Entry& e, bool shortMode, size_t extra) {
    Rng rng(e.seed);
    Rendered out;
    const size_t length = frames(shortMode ? e.shortSeconds : e.fullSeconds);
    switch (e.kind) {
        case Kind::Loop: {
            out.audio = renderLoop(e, length, extra, rng);
            out.fileFrames = length;
            // The DC estimate and gain come from the loop alone, so the continuation gets the
            // same treatment sample for sample.
            double ml = 0, mr = 0;
            for (size_t i = 0; i < length; ++i) {
                ml += out.audio.l[i];
                mr += out.audio.r[i];
            }
            ml /= static_cast<double>(length);
            mr /= static_cast<double>(length);
            for (size_t i = 0; i < out.audio.size(); ++i) {
                out.audio.l[i] = static_cast<float>(out.audio.l[i] - ml);
                out.audio.r[i] = static_cast<float>(out.audio.r[i] - mr);
            }
            level(out.audio, length, kLoopLufs, false);
            return out;
        }
        case Kind::Long: {
            if (e.sound != Sound::Rain) std::abort();  // only rain lasts twelve minutes
            out.audio = renderLongRain(length, e.index == 1, rng);
            removeDc(out.audio);
            level(out.audio, out.audio.size(), kLoopLufs, false);
            const double sec = static_cast<double>(length) / kRate;
            fadeEdges(out.audio, std::min(3.0, 0.2 * sec), std::min(4.0, 0.25 * sec));
            break;
        }
        case Kind::OneShot: {
            out.audio = renderOneShot(e, rng);
            removeDc(out.audio);
            level(out.audio, out.audio.size(), kOneShotLufs, true);
            fadeEdges(out.audio, 0.02, 0.25);
            break;
        }
    }
    // Ten milliseconds of true silence at both ends of every one-shot.
    Stereo padded(out.audio.size() + frames(0.02));
    addStereo(padded, static_cast<long>(frames(0.01)), out.audio, 1.0, false);
    out.audio = std::move(padded);
    out.fileFrames = out.audio.size();
    return out;
}

uint64_t pcmHash(const Stereo& audio, size_t frameCount) {
    uint64_t h = 0xcbf29ce484222325ull;
    auto eat = [&](float v) {
        const long q = std::lrint(std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0);
        const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(q));
        h = (h ^ (u & 0xff)) * 0x100000001b3ull;
        h = (h ^ (u >> 8)) * 0x100000001b3ull;
    };
    for (size_t i = 0; i < frameCount && i < audio.size(); ++i) {
        eat(audio.l[i]);
        eat(audio.r[i]);
    }
    return h;
}

bool writeOgg(const std::string& path, const Stereo& audio, size_t frameCount, double quality,
              std::string* error) {
    SF_INFO info{};
    info.samplerate = static_cast<int>(kRate);
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        if (error) *error = sf_strerror(nullptr);
        return false;
    }
    double q = quality;
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof(q));
    std::vector<float> block;
    const size_t chunk = 8192;
    bool ok = true;
    for (size_t pos = 0; pos < frameCount && ok; pos += chunk) {
        const size_t n = std::min(chunk, frameCount - pos);
        block.resize(2 * n);
        for (size_t i = 0; i < n; ++i) {
            block[2 * i] = audio.l[pos + i];
            block[2 * i + 1] = audio.r[pos + i];
        }
        ok = sf_writef_float(f, block.data(), static_cast<sf_count_t>(n)) ==
             static_cast<sf_count_t>(n);
    }
    if (!ok && error) *error = sf_strerror(f);
    sf_close(f);
    return ok;
}

bool decodeFile(const std::string& path, Stereo* audio, std::string* error) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) {
        if (error) *error = sf_strerror(nullptr);
        return false;
    }
    *audio = Stereo();
    std::vector<float> block(8192 * static_cast<size_t>(info.channels));
    for (;;) {
        const sf_count_t n = sf_readf_float(f, block.data(), 8192);
        if (n <= 0) break;
        for (sf_count_t i = 0; i < n; ++i) {
            const float l = block[static_cast<size_t>(i * info.channels)];
            const float r =
                info.channels > 1 ? block[static_cast<size_t>(i * info.channels + 1)] : l;
            audio->l.push_back(l);
            audio->r.push_back(r);
        }
    }
    const int err = sf_error(f);
    if (err && error) *error = sf_strerror(f);
    sf_close(f);
    return err == 0;
}

}  // namespace soundpack

// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The single calls of other birds, each described by one table row: how it is made and how far
// away it is heard.
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "birds.h"

namespace soundpack {
namespace {

// A hoot: the pure low whistle of a bird that calls with its beak closed and its throat
// inflated, the 2nd harmonic some 30-40 dB under the fundamental.
Note hoot(double dur, double f0, double fm, double f1, double amp) {
    Note n = tone(0, dur, f0, fm, f1, amp);
    n.h2 = 0.002;
    n.h3 = 0.0;
    n.noise = 0.008;
    n.attack = 0.25;
    n.release = 0.35;
    return n;
}

// Places a note at t with only a little of the usual jitter: a call's notes keep their pitch
// relation, so the whole call shares one pitch and each note moves by a fraction of a percent.
void putSteady(std::vector<Note>& out, Rng& rng, Note n, double t, double pitch) {
    n.t = t;
    n.f0 *= pitch * (1.0 + 0.002 * rng.range(-1, 1));
    n.fm *= pitch * (1.0 + 0.002 * rng.range(-1, 1));
    n.f1 *= pitch * (1.0 + 0.002 * rng.range(-1, 1));
    n.amp *= dbToGain(1.0 * rng.range(-1, 1));
    n.dur *= 1.0 + 0.05 * rng.range(-1, 1);
    out.push_back(n);
}

// "Cu-coo": a high note and a lower, longer one about three semitones down, the interval held
// from call to call while the pair as a whole drifts a little.
std::vector<Note> cuckoo(Rng& rng) {
    std::vector<Note> s;
    double t = 0.02;
    const double voice = rng.range(0.97, 1.03);
    for (int i = 0; i < 3; ++i) {
        const double pitch = voice * (1.0 + 0.008 * rng.range(-1, 1));
        putSteady(s, rng, hoot(0.17, 630, 645, 630, 1.0), t, pitch);
        putSteady(s, rng, hoot(0.26, 540, 536, 520, 0.85), t + 0.3, pitch);
        t += rng.range(0.8, 0.9);
    }
    return s;
}

// "Tea-cher": a high note near 4.7 kHz and a lower one, a phrase every 0.4-0.5 s.
std::vector<Note> greatTit(Rng& rng) {
    std::vector<Note> s;
    double t = 0.02;
    const double period = rng.range(0.42, 0.48), pitch = rng.range(0.97, 1.03);
    const int phrases = rng.integer(5, 6);
    for (int i = 0; i < phrases; ++i) {
        Note hi = tone(0, 0.08, 5000, 4750, 4550, 0.9);
        Note lo = tone(0, 0.11, 3500, 3350, 3150, 1.0);
        hi.release = 0.35;
        putSteady(s, rng, hi, t + 0.01 * rng.range(-1, 1), pitch);
        putSteady(s, rng, lo, t + 0.15 + 0.01 * rng.range(-1, 1), pitch);
        t += period;
    }
    return s;
}

// The male's territorial call: a long "hoo-oo", seconds of silence, then a short "hu" and the
// quavering "hu-hu-hu-hoooo".
std::vector<Note> tawnyOwl(Rng& rng) {
    std::vector<Note> s;
    const double pitch = rng.range(0.97, 1.03);
    putSteady(s, rng, hoot(0.5, 560, 600, 540, 1.0), 0.02, pitch);
    const double hu = rng.range(2.05, 2.15);
    putSteady(s, rng, hoot(0.12, 540, 570, 540, 0.55), hu, pitch);
    double t = hu + 0.28;
    const double steps[3] = {0.14, 0.12, 0.11};
    for (int i = 0; i < 3; ++i) {
        putSteady(s, rng, hoot(0.08, 560, 590, 560, 0.6 + 0.05 * i), t, pitch);
        t += steps[i];
    }
    Note end = hoot(0.45, 580, 600, 520, 0.95);
    end.warbleHz = 9;
    end.warble = 0.015;
    putSteady(s, rng, end, t, pitch);
    return s;
}

// "Coo-COO-coo, coo-coo": five soft pure coos in the wood pigeon's rhythm.
std::vector<Note> woodPigeon(Rng& rng) {
    std::vector<Note> s;
    const double lens[5] = {0.25, 0.45, 0.25, 0.3, 0.3};
    const double gaps[5] = {0.12, 0.15, 0.35, 0.12, 0.0};
    const double pitch = rng.range(0.96, 1.04);
    double t = 0.02;
    for (int i = 0; i < 5; ++i) {
        Note n = hoot(lens[i], 380, i == 1 ? 450 : 415, 360, i == 1 ? 1.0 : 0.75);
        n.attack = 0.3;
        n.release = 0.4;
        putSteady(s, rng, n, t, pitch);
        t += lens[i] + gaps[i];
    }
    return s;
}

std::vector<Note> harsh(Rng& rng, int count, double f, double dur, double interval, double noise) {
    std::vector<Note> s;
    double t = 0.02;
    for (int i = 0; i < count; ++i) {
        Note n = tone(0, dur, f * 0.95, f * 1.05, f * 0.85, 1.0);
        n.h2 = 0.7;
        n.h3 = 0.5;
        n.rich = 1.0;
        n.noise = noise;
        n.buzzHz = 70;
        n.buzz = 0.3;
        n.attack = 0.08;
        t = put(s, rng, n, t, interval);
    }
    return s;
}

// The chiffchaff's song: its name, "chiff-chaff-chiff-chiff-chaff", short falling notes that
// alternate between two pitches, about three a second.
std::vector<Note> chiffchaff(Rng& rng) {
    std::vector<Note> s;
    double t = 0.02;
    const double pitch = rng.range(0.97, 1.03), step = rng.range(0.33, 0.38);
    const int count = rng.integer(8, 9);
    bool high = rng.chance(0.5);
    for (int i = 0; i < count; ++i) {
        Note n =
            high ? tone(0, 0.075, 6000, 5450, 5000, 1.0) : tone(0, 0.085, 4900, 4450, 4100, 0.9);
        n.attack = 0.1;
        n.release = 0.3;
        putSteady(s, rng, n, t + 0.03 * step * rng.range(-1, 1), pitch);
        t += step;
        // Mostly alternating, now and then the same note twice.
        if (!rng.chance(0.2)) high = !high;
    }
    return s;
}

// The "yaffle": a ringing laugh of a dozen notes that speeds up and drops a little in pitch.
std::vector<Note> greenWoodpecker(Rng& rng) {
    std::vector<Note> s;
    double t = 0.02, step = 0.125;
    const double pitch = rng.range(0.96, 1.04);
    for (int i = 0; i < 14; ++i) {
        Note n = tone(0, 0.07, 1900 - 20 * i, 2000 - 20 * i, 1750 - 20 * i, 1.0 - 0.03 * i);
        n.h2 = 0.25;
        n.rich = 0.2;
        putSteady(s, rng, n, t, pitch);
        t += step * (1.0 + 0.03 * rng.range(-1, 1));
        step *= 0.97;
    }
    return s;
}

std::vector<Note> buzzard(Rng& rng) {
    std::vector<Note> s;
    Note n = tone(0.02, 1.0, 2600, 2800, 1600, 1.0);
    n.noise = 0.15;
    n.h2 = 0.25;
    n.attack = 0.1;
    n.release = 0.5;
    s.push_back(jitter(n, rng));
    n.t = 1.7;
    n.amp = 0.8;
    s.push_back(jitter(n, rng));
    return s;
}

// Drumming: resonant knocks on dead wood, slowing and fading.
std::vector<float> woodpeckerDrum(Rng& shape) {
    std::vector<float> dry;
    const int hits = shape.integer(14, 19);
    dry.assign(frames(1.1), 0.0f);
    double t = 0.02, step = 0.052;
    const double modes[3] = {shape.range(900, 1200), shape.range(1900, 2500),
                             shape.range(450, 650)};
    for (int h = 0; h < hits; ++h) {
        const double amp = 1.0 - 0.4 * h / hits;
        const size_t s0 = frames(t);
        for (size_t i = 0; i < frames(0.03) && s0 + i < dry.size(); ++i) {
            const double ts = i / kRate;
            double v = 0;
            for (int k = 0; k < 3; ++k) {
                v += std::exp(-ts / (0.006 + 0.003 * k)) * std::sin(kTwoPi * modes[k] * ts) /
                     (1 + k);
            }
            v += std::exp(-ts / 0.0008) * whiteNoise(shape) * 0.6;
            dry[s0 + i] = static_cast<float>(dry[s0 + i] + amp * v);
        }
        t += step;
        step *= 1.02;
    }
    return dry;
}

std::vector<Note> carrionCrow(Rng& rng) { return harsh(rng, 3, 560, 0.32, 0.6, 0.25); }
std::vector<Note> jayScreech(Rng& rng) { return harsh(rng, 2, 1300, 0.45, 0.75, 0.9); }

// The owl calls at night from far away.
constexpr CallKind kCalls[] = {
    {Call::Cuckoo, "cuckoo", cuckoo, nullptr, 15, 35, 1.3},
    {Call::GreatTit, "great tit", greatTit, nullptr, 15, 35, 1.3},
    {Call::TawnyOwl, "tawny owl", tawnyOwl, nullptr, 40, 40, 1.0},
    {Call::WoodpeckerDrum, "woodpecker drumming", nullptr, woodpeckerDrum, 15, 35, 1.3},
    {Call::WoodPigeon, "wood pigeon", woodPigeon, nullptr, 15, 35, 1.3},
    {Call::CarrionCrow, "carrion crow", carrionCrow, nullptr, 15, 35, 1.3, crowVoice},
    {Call::Jay, "jay", jayScreech, nullptr, 15, 35, 1.3, jayVoice},
    {Call::Chiffchaff, "chiffchaff", chiffchaff, nullptr, 15, 35, 1.3},
    {Call::GreenWoodpecker, "green woodpecker", greenWoodpecker, nullptr, 15, 35, 1.3},
    {Call::Buzzard, "buzzard", buzzard, nullptr, 15, 35, 1.3},
};
static_assert(std::size(kCalls) == kCallCount, "one table row per call file");

constexpr bool rowsInFileOrder() {
    for (size_t i = 0; i < std::size(kCalls); ++i) {
        if (static_cast<size_t>(kCalls[i].id) != i + 1) return false;
        if ((kCalls[i].build == nullptr) == (kCalls[i].dry == nullptr)) return false;
    }
    return true;
}
static_assert(rowsInFileOrder(), "row i describes call file i + 1, made one way");

}  // namespace

const CallKind& callKind(Call c) { return kCalls[static_cast<int>(c) - 1]; }

Call callOfFile(int index) {
    if (index < 1 || index > kCallCount) std::abort();
    return static_cast<Call>(index);
}

}  // namespace soundpack

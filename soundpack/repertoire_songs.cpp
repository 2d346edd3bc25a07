// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The songs of the two repertoire singers, the robin and the nightingale: every song a new
// combination, so a long chorus never repeats itself.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "birds.h"

namespace soundpack {

// Every robin song is a new combination from a large repertoire: its own share of high and low
// notes, its pace, its length and where (and whether) a quick trill comes in.
std::vector<Note> robin(Rng& rng) {
    std::vector<Note> s;
    double t = 0.02;
    const double key = rng.range(0.92, 1.08);
    Note head = tone(0, rng.range(0.12, 0.2), 6500 * key, 6900 * key, 6200 * key, 0.7);
    head.h2 = 0.03;
    t = put(s, rng, head, t, head.dur + 0.06);
    const int notes = rng.integer(5, 9);
    const double climb = rng.range(0.5, 0.85), gapLo = rng.range(0.02, 0.05);
    const int trillAt = rng.integer(-1, notes - 1), trill = rng.integer(3, 6);
    bool high = false;
    for (int i = 0; i < notes; ++i) {
        high = rng.chance(high ? climb - 0.35 : climb);
        Note n = high ? randomSyllable(rng, 5000, 8200, 0.05, 0.13)
                      : randomSyllable(rng, 2600, 4200, 0.05, 0.12);
        n.h2 = 0.03;  // thin
        n.amp = rng.range(0.5, 1.0);
        if (rng.chance(0.7)) n = turning(n, rng.range(1.0, 2.0), rng.range(0.04, 0.07));
        t = put(s, rng, n, t, n.dur + rng.range(gapLo, gapLo + 0.04));
        if (i == trillAt) {  // a quick inserted trill
            Note tr = randomSyllable(rng, 4000, 7000, 0.022, 0.028);
            for (int k = 0; k < trill; ++k) t = put(s, rng, tr, t, 0.045);
        }
    }
    return s;
}

// A nightingale has some two hundred song types, each a few elements in an order of its own: a
// crescendo of pure "piu" whistles, a deep rattle, a series of "jug" notes, a slow swelling
// whistle, a buzzy churr, a quick trill. Each song draws two to four of them with their own
// pitch and pace, so it never sings the same formula over and over.
std::vector<Note> nightingale(Rng& rng) {
    std::vector<Note> s;
    double t = 0.02;
    const int elements = rng.integer(2, 4);
    int last = -1;
    for (int e = 0; e < elements; ++e) {
        int kind = rng.integer(0, 5);
        if (kind == last) kind = (kind + 1) % 6;
        last = kind;
        const double pitch = rng.range(0.88, 1.12);
        switch (kind) {
            case 0: {  // pure whistles swelling by 20 dB
                const int pius = rng.integer(4, 7);
                const double step = rng.range(0.2, 0.3);
                for (int i = 0; i < pius; ++i) {
                    Note n = tone(0, 0.14, 2300 * pitch, 2650 * pitch, 2150 * pitch,
                                  dbToGain(-20.0 + 20.0 * i / (pius - 1)));
                    n.h2 = 0.02;
                    n.h3 = 0.005;
                    n.noise = 0.01;
                    t = put(s, rng, n, t, step);
                }
                break;
            }
            case 1: {
                // A deep rattle: clicks faster than the ear separates, each a steep downward
                // sweep over an octave and a half (a vertical stroke on a sonogram, within 1-4
                // kHz), not a burst of noise.
                const double rattleEnd = t + rng.range(0.5, 0.9), step = rng.range(0.024, 0.034);
                while (t < rattleEnd) {
                    Note c = tone(0, 0.012, 3400 * pitch, 1900 * pitch, 1100 * pitch, 0.9);
                    c.rich = 0.1;
                    c.noise = 0.03;
                    c.attack = 0.3;
                    c.release = 0.5;
                    t = put(s, rng, c, t, step);
                }
                break;
            }
            case 2: {  // "jug jug"
                const int jugs = rng.integer(3, 5);
                const double step = rng.range(0.13, 0.18);
                for (int i = 0; i < jugs; ++i) {
                    Note j = tone(0, 0.07, 1400 * pitch, 1700 * pitch, 1300 * pitch, 0.8);
                    j.rich = 0.3;
                    j.h2 = 0.2;
                    t = put(s, rng, j, t, step);
                }
                break;
            }
            case 3: {  // a slow whistle swelling and rising
                Note n =
                    tone(0, rng.range(0.35, 0.5), 1700 * pitch, 2100 * pitch, 2600 * pitch, 0.9);
                n.h2 = 0.02;
                n.attack = 0.5;
                n.release = 0.2;
                t = put(s, rng, n, t, n.dur + 0.05);
                break;
            }
            case 4: {  // a buzzy churr
                Note n =
                    tone(0, rng.range(0.25, 0.4), 2000 * pitch, 1800 * pitch, 1600 * pitch, 0.8);
                n = buzzy(n, rng.range(55, 85), 0.5);
                n.rasp = 0.4;
                t = put(s, rng, n, t, n.dur + 0.05);
                break;
            }
            default: {  // a quick trill of short falling notes
                const int notes = rng.integer(6, 10);
                const double step = rng.range(0.05, 0.07);
                Note n = tone(0, 0.035, 2900 * pitch, 2500 * pitch, 2000 * pitch, 0.8);
                for (int i = 0; i < notes; ++i) t = put(s, rng, n, t, step);
                break;
            }
        }
        t += rng.range(0.08, 0.18);
    }
    return s;
}

}  // namespace soundpack

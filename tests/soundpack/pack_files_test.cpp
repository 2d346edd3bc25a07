// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks on the generated files as the program will play them: decoded from disk without an
// extension. With --short the generator is run into a temporary folder in its short mode; with
// --pack DIR the full pack in DIR is checked (generated into a temporary folder when DIR has
// none), including the lengths the program expects.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "analysis.h"
#include "loudness.h"
#include "pack.h"
#include "pack_checks.h"
#include "tests/support/temp_dir.h"

using namespace soundpack;
using namespace soundpack_test;
using testing_support::TempDir;

namespace {

std::string g_generator, g_packDir;
bool g_full = false;

bool exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

int run(const std::string& cmd) { return std::system((cmd + " > /dev/null").c_str()); }

std::map<std::string, std::pair<double, std::string>> readManifest(const std::string& dir) {
    std::map<std::string, std::pair<double, std::string>> m;
    std::ifstream in(dir + "/soundpack-manifest.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string name, hash;
        double sec = 0;
        ls >> name >> sec >> hash;
        m[name] = {sec, hash};
    }
    return m;
}

// The lengths the program is built around, in seconds.
void lengthRange(const Entry& e, double* lo, double* hi) {
    if (!g_full) {  // short mode: loops and long files as catalogued, one-shots as in full
        if (e.kind != Kind::OneShot) {
            *lo = e.shortSeconds - 0.001;
            *hi = e.shortSeconds + 0.05;
            return;
        }
    }
    if (e.name == "dogd_gr") {
        *lo = 120, *hi = 300;
    } else if (e.kind == Kind::Loop) {
        *lo = 60, *hi = 180;
    } else if (e.kind == Kind::Long) {
        *lo = 715, *hi = 725;
    } else if (e.sound == Sound::Song) {
        *lo = 1.5, *hi = 10;  // 1.5-8 s of song plus the forest's short tail
    } else if (e.sound == Sound::Insect) {
        *lo = 2, *hi = 20;
    } else {
        *lo = 0.3, *hi = 4.5;  // calls: up to 4 s plus the tail
    }
}

class PackFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = g_packDir;
        if (s_dir.empty() || !exists(s_dir + "/soundpack-manifest.txt")) {
            s_owned = std::make_unique<TempDir>("soundpack");
            s_dir = s_owned->path();
            ASSERT_EQ(run(g_generator + " --out " + s_dir + (g_full ? "" : " --short")), 0);
        }
        for (const Entry& e : catalogue()) {
            Stereo s;
            std::string error;
            const std::string path = s_dir + "/" + e.folder + "/" + e.name;
            if (decodeFile(path, &s, &error)) s_audio[e.folder + "/" + e.name] = std::move(s);
        }
    }
    static void TearDownTestSuite() {
        s_owned.reset();
        s_audio.clear();
    }
    static const Stereo* audio(const Entry& e) {
        auto it = s_audio.find(e.folder + "/" + e.name);
        return it == s_audio.end() ? nullptr : &it->second;
    }
    static std::string s_dir;
    static std::unique_ptr<TempDir> s_owned;  // the pack generated here, when there is one
    static std::map<std::string, Stereo> s_audio;
};
std::string PackFiles::s_dir;
std::unique_ptr<TempDir> PackFiles::s_owned;
std::map<std::string, Stereo> PackFiles::s_audio;

TEST_F(PackFiles, EveryFileDecodesAndIsLevelled) {
    for (const Entry& e : catalogue()) {
        SCOPED_TRACE(e.folder + "/" + e.name);
        const Stereo* s = audio(e);
        ASSERT_NE(s, nullptr) << "missing or undecodable";
        ASSERT_GT(s->size(), 0u);
        EXPECT_GE(rmsDb(*s), -50.0);
        EXPECT_LT(samplePeak(*s, 0, s->size()), 1.0);
        EXPECT_LE(gainToDb(truePeak(*s)), -1.0);
        EXPECT_LT(std::fabs(dcOffset(s->l)), 0.001);
        EXPECT_LT(std::fabs(dcOffset(s->r)), 0.001);
        if (e.kind == Kind::OneShot)
            EXPECT_NEAR(maxMomentaryLoudness(*s), kOneShotLufs, 3.0);
        else
            EXPECT_NEAR(integratedLoudness(*s), kLoopLufs, 3.0);
        double lo, hi;
        lengthRange(e, &lo, &hi);
        const double sec = s->size() / kRate;
        EXPECT_GE(sec, lo);
        EXPECT_LE(sec, hi);
    }
}

TEST_F(PackFiles, OneShotsFadeAndLoopsJoinWithoutAStep) {
    const size_t edge = frames(0.005);
    for (const Entry& e : catalogue()) {
        SCOPED_TRACE(e.folder + "/" + e.name);
        const Stereo* s = audio(e);
        ASSERT_NE(s, nullptr);
        const size_t n = s->size();
        if (e.kind != Kind::Loop) {
            EXPECT_LT(gainToDb(samplePeak(*s, 0, edge)), -60.0);
            EXPECT_LT(gainToDb(samplePeak(*s, n - edge, n)), -60.0);
            continue;
        }
        // The step from the last sample back to the first is no larger than any step inside.
        for (const std::vector<float>* ch : {&s->l, &s->r}) {
            double inside = 0;
            for (size_t i = 1; i < n; ++i)
                inside = std::max(inside, std::fabs(double((*ch)[i]) - (*ch)[i - 1]));
            EXPECT_LE(std::fabs(double((*ch)[0]) - (*ch)[n - 1]), inside);
        }
    }
}

TEST_F(PackFiles, ManifestMatchesTheDecodedAudio) {
    const auto manifest = readManifest(s_dir);
    for (const Entry& e : catalogue()) {
        const std::string rel = e.folder + "/" + e.name;
        SCOPED_TRACE(rel);
        const Stereo* s = audio(e);
        ASSERT_NE(s, nullptr);
        auto it = manifest.find(rel);
        ASSERT_NE(it, manifest.end());
        EXPECT_NEAR(it->second.first, s->size() / kRate, 0.001);
        char hash[32];
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(pcmHash(*s, s->size())));
        EXPECT_EQ(it->second.second, hash);
    }
}

TEST_F(PackFiles, SongsRainAndThunderAsHeard) {
    std::vector<Stereo> songs;
    for (int i = 1; i <= 14; ++i) {
        const Stereo* s = audio(*findEntry("pticp" + std::to_string(i)));
        ASSERT_NE(s, nullptr);
        songs.push_back(*s);
    }
    checkSongs(songs);
    for (const char* name : {"dogd3", "dogd2"}) {
        SCOPED_TRACE(name);
        checkRain(*audio(*findEntry(name)));
    }
    for (const char* name : {"dogd_gr", "dogd_gr3"}) {
        SCOPED_TRACE(name);
        checkThunder(*audio(*findEntry(name)));
    }
}

TEST_F(PackFiles, BrooksAsHeard) {
    for (const char* name : {"ruchey3", "ruchey4"}) {
        SCOPED_TRACE(name);
        const Stereo* s = audio(*findEntry(name));
        ASSERT_NE(s, nullptr);
        checkBrook(*s);
    }
}

// Every song and call sits in the forest: its tail dies away with the forest's reverberation
// (no digital silence before the file's very end), the reverberation carries each song's end
// as from a bird 15-40 m away (a dry song falls from 10 to 40 dB under its loudest in 0.15-0.3
// s), and the songbirds' harmonics above 12 kHz stay far under their song.
TEST_F(PackFiles, SongsAndCallsRingOutInTheForest) {
    std::vector<double> songEnds;
    for (const Entry& e : catalogue()) {
        if (e.sound != Sound::Song && e.sound != Sound::Call) continue;
        SCOPED_TRACE(e.name);
        const Stereo* s = audio(e);
        ASSERT_NE(s, nullptr);
        const double t60 = tailDecaySeconds(*s, 2000, 4000);
        EXPECT_GE(t60, 0.5);
        EXPECT_LE(t60, 1.8);
        // No dead stretch of exact zeros between the first and the last sound above -40 dB.
        const double loud = 0.01 * samplePeak(*s, 0, s->size());
        size_t first = s->size(), last = 0;
        for (size_t i = 0; i < s->size(); ++i) {
            if (std::fabs(s->l[i]) > loud || std::fabs(s->r[i]) > loud) {
                first = std::min(first, i);
                last = i;
            }
        }
        const size_t dead = frames(0.005);
        size_t run = 0, longest = 0;
        for (size_t i = first; i < last; ++i) {
            run = (s->l[i] == 0.0f && s->r[i] == 0.0f) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LT(longest, dead);
        if (e.sound == Sound::Song) {
            songEnds.push_back(endFallSeconds(*s));
            EXPECT_GE(songEnds.back(), 0.33) << "the song's end falls away";
            EXPECT_LE(strongestAboveDb(*s, 12000), -30.0);
            constexpr size_t kFft = 4096;
            const std::vector<double> power = powerSpectrum(monoMix(*s), kFft);
            EXPECT_LE(10 * std::log10(powerFraction(power, kFft, 12000, 22050) /
                                      powerFraction(power, kFft, 1000, 8000)),
                      -30.0)
                << "above 12 kHz against 1-8 kHz";
        }
    }
    ASSERT_FALSE(songEnds.empty());
    std::sort(songEnds.begin(), songEnds.end());
    EXPECT_GE(songEnds[songEnds.size() / 2], 0.5) << "a typical song's end rings on";
}

// The crow's and the jay's calls rasp: far less harmonic than the whistled songs.
TEST_F(PackFiles, RaspsAreLessHarmonicThanWhistles) {
    double whistles = 1e9, rasps = -1e9;
    // Blackbird, blackcap, nightingale and cuckoo.
    for (const char* name : {"pticp3", "pticp11", "pticp12", "pticd1"})
        whistles = std::min(whistles, harmonicToNoiseDb(*audio(*findEntry(name))));
    for (const char* name : {"pticd6", "pticd7"})  // carrion crow, jay
        rasps = std::max(rasps, harmonicToNoiseDb(*audio(*findEntry(name))));
    EXPECT_LT(rasps, whistles - 8.0) << "rasps " << rasps << " dB, whistles " << whistles << " dB";
}

// Repeated syllables are not copies: within each run of like syllables (the yellowhammer's
// notes, the chaffinch's trills) pitch, length and level vary as a bird's do.
TEST_F(PackFiles, RepeatedSyllablesVaryLikeABirds) {
    for (const char* name : {"pticp9", "pticp6"}) {
        SCOPED_TRACE(name);
        const std::vector<Syllable> all = syllables(*audio(*findEntry(name)));
        std::vector<std::vector<Syllable>> runs;
        for (const Syllable& s : all) {
            const bool alike = !runs.empty() && std::fabs(s.hz / runs.back()[0].hz - 1) < 0.1 &&
                               std::fabs(s.length / runs.back()[0].length - 1) < 0.3;
            if (!alike) runs.emplace_back();
            runs.back().push_back(s);
        }
        int checked = 0;
        for (const std::vector<Syllable>& run : runs) {
            if (run.size() < 5) continue;
            ++checked;
            auto spread = [&](auto value) {
                double m = 0, v = 0;
                for (const Syllable& s : run) m += value(s);
                m /= run.size();
                for (const Syllable& s : run) v += (value(s) - m) * (value(s) - m);
                return std::sqrt(v / (run.size() - 1));
            };
            const double pitch = spread([](const Syllable& s) { return std::log(s.hz); });
            const double length = spread([](const Syllable& s) { return std::log(s.length); });
            const double level = spread([](const Syllable& s) { return s.levelDb; });
            EXPECT_GE(pitch, 0.005);
            EXPECT_LE(pitch, 0.03);
            EXPECT_GE(length, 0.015);
            EXPECT_LE(length, 0.08);
            EXPECT_GE(level, 0.25);
            EXPECT_LE(level, 2.0);
        }
        EXPECT_GE(checked, 1) << "no run of repeated syllables found";
    }
}

// The calls everyone knows, measured as a birder reads them on a sonogram: the notes' pitches,
// their purity, their rhythm and where the energy lies.
TEST_F(PackFiles, CallsAsABirderKnowsThem) {
    auto notesOf = [&](const char* file, double lo, double hi, double floorDb, double minLength) {
        std::vector<HeardNote> kept;
        for (HeardNote& n : heardNotes(*audio(*findEntry(file)), lo, hi, floorDb))
            if (n.length >= minLength) kept.push_back(std::move(n));
        return kept;
    };
    // Notes above and below the middle of their pitch range.
    auto split = [](const std::vector<HeardNote>& notes, std::vector<const HeardNote*>* high,
                    std::vector<const HeardNote*>* low) {
        double lo = 1e9, hi = 0;
        for (const HeardNote& n : notes) lo = std::min(lo, n.hz), hi = std::max(hi, n.hz);
        for (const HeardNote& n : notes) (n.hz > std::sqrt(lo * hi) ? high : low)->push_back(&n);
        return semitones(hi, lo);
    };
    auto onsetSteps = [](const std::vector<const HeardNote*>& notes) {
        std::vector<double> steps;
        for (size_t i = 1; i < notes.size(); ++i)
            steps.push_back(notes[i]->start - notes[i - 1]->start);
        return steps;
    };
    {
        SCOPED_TRACE("cuckoo: two pure notes a steady interval apart");
        const std::vector<HeardNote> notes = notesOf("pticd1", 300, 3000, 15, 0.05);
        std::vector<const HeardNote*> high, low;
        split(notes, &high, &low);
        std::vector<double> intervals;
        for (const HeardNote* h : high) {
            EXPECT_GE(h->hz, 600);
            EXPECT_LE(h->hz, 730);
            for (const HeardNote* l : low) {
                if (l->start > h->start && l->start < h->start + 0.6) {
                    intervals.push_back(semitones(h->hz, l->hz));
                    break;
                }
            }
        }
        for (const HeardNote* l : low) {
            EXPECT_GE(l->hz, 520);
            EXPECT_LE(l->hz, 600);
        }
        ASSERT_GE(intervals.size(), 3u);
        const auto [lo, hi] = std::minmax_element(intervals.begin(), intervals.end());
        EXPECT_LE(*hi - *lo, 0.6) << "from " << *lo << " to " << *hi << " semitones";
    }
    for (const char* file : {"pticd1", "pticd3", "pticd5"}) {
        SCOPED_TRACE(std::string(file) + ": hoots and coos are pure");
        const std::vector<HeardNote> notes = notesOf(file, 250, 3000, 12, 0.05);
        ASSERT_GE(notes.size(), 3u);
        for (const HeardNote& n : notes) EXPECT_LE(n.h2Db, -30.0) << "at " << n.start << " s";
    }
    {
        SCOPED_TRACE("tawny owl: a long hoot, seconds of silence, then the tremolo");
        const std::vector<HeardNote> notes = notesOf("pticd3", 250, 3000, 20, 0.03);
        size_t after = 0;
        double silence = 0;
        for (size_t i = 1; i < notes.size(); ++i) {
            const double gap = notes[i].start - (notes[i - 1].start + notes[i - 1].length);
            if (gap > silence) silence = gap, after = i;
        }
        EXPECT_GE(silence, 1.3);
        EXPECT_GE(notes.size() - after, 4u) << "the short hu and the tremolo";
    }
    {
        SCOPED_TRACE("carrion crow: a caw's energy lies between 1 and 3 kHz");
        constexpr size_t kFft = 4096;
        const std::vector<double> power =
            powerSpectrum(monoMix(*audio(*findEntry("pticd6"))), kFft);
        EXPECT_GE(powerFraction(power, kFft, 1000, 3000), 0.75);
    }
    {
        SCOPED_TRACE("chiffchaff: its song, two alternating notes at 4-6 kHz");
        const std::vector<HeardNote> notes = notesOf("pticd8", 2000, 10000, 15, 0.04);
        ASSERT_GE(notes.size(), 8u);
        std::vector<const HeardNote*> high, low;
        EXPECT_GE(split(notes, &high, &low), 1.5);
        int changes = 0;
        for (size_t i = 0; i < notes.size(); ++i) {
            EXPECT_GE(notes[i].hz, 4000);
            EXPECT_LE(notes[i].hz, 6000);
            if (i > 0 && std::fabs(semitones(notes[i].hz, notes[i - 1].hz)) > 1.0) ++changes;
        }
        EXPECT_GE(changes, 0.6 * (notes.size() - 1));
        const double rate = (notes.size() - 1) / (notes.back().start - notes.front().start);
        EXPECT_GE(rate, 2.0);
        EXPECT_LE(rate, 3.5);
    }
    {
        SCOPED_TRACE("green woodpecker: a laugh that speeds up");
        const std::vector<HeardNote> notes = notesOf("pticd9", 1000, 4000, 15, 0.03);
        ASSERT_GE(notes.size(), 10u);
        std::vector<const HeardNote*> all;
        for (const HeardNote& n : notes) all.push_back(&n);
        const std::vector<double> steps = onsetSteps(all);
        const size_t third = steps.size() / 3;
        double first = 0, last = 0;
        for (size_t i = 0; i < third; ++i) first += steps[i], last += steps[steps.size() - 1 - i];
        EXPECT_LT(last, 0.85 * first);
    }
    {
        SCOPED_TRACE("great tit: \"tea-cher\" near 4.7 kHz, a phrase every 0.4-0.5 s");
        const std::vector<HeardNote> notes = notesOf("pticd2", 2000, 10000, 15, 0.04);
        std::vector<const HeardNote*> high, low;
        split(notes, &high, &low);
        ASSERT_GE(high.size(), 4u);
        std::vector<double> pitches, steps = onsetSteps(high);
        for (const HeardNote* h : high) pitches.push_back(h->hz);
        std::sort(pitches.begin(), pitches.end());
        std::sort(steps.begin(), steps.end());
        EXPECT_GE(pitches[pitches.size() / 2], 4300);
        EXPECT_LE(pitches[pitches.size() / 2], 5200);
        EXPECT_GE(steps[steps.size() / 2], 0.4);
        EXPECT_LE(steps[steps.size() / 2], 0.5);
    }
}

// A storm as heard: the near strike opens with a crack, its rumble rolls on for ten seconds and
// more with renewed peaks, the thunder bed breathes between strikes instead of hissing, and no
// delayed copy colours the thunder like a comb.
TEST_F(PackFiles, ThunderCracksRollsAndBreathes) {
    if (!g_full) GTEST_SKIP() << "needs the full-length storms";
    for (const char* name : {"dogd_gr", "dogd_gr3"}) {
        SCOPED_TRACE(name);
        const Stereo& s = *audio(*findEntry(name));
        // The crack: the fastest 50 ms climb of the 1-4 kHz band in the 3 s before its loudest
        // moment.
        const std::vector<double> bright = levelTrack(s, 1000, 4000);
        const size_t top =
            static_cast<size_t>(std::max_element(bright.begin(), bright.end()) - bright.begin());
        double rise = 0;
        for (size_t i = top > 300 ? top - 300 : 5; i <= top; ++i)
            rise = std::max(rise, bright[i] - bright[i - 5]);
        EXPECT_GE(rise, 15.0) << "the crack";
        // The roll: from the loudest strike's onset until its level below 200 Hz (where the
        // thunder is, and not the rain) stays 25 dB under the peak for three seconds, with peaks
        // rising again out of the dips.
        const std::vector<double> level = levelTrack(s, 20, 200, 4410);  // 100 ms
        const size_t peak =
            static_cast<size_t>(std::max_element(level.begin(), level.end()) - level.begin());
        const double floorDb = level[peak] - 25;
        size_t onset = peak, end = peak;
        while (onset > 0 && level[onset - 1] > floorDb) --onset;
        for (size_t i = peak, quiet = 0; i < level.size() && quiet < 30; ++i) {
            quiet = level[i] > floorDb ? 0 : quiet + 1;
            if (level[i] > floorDb) end = i;
        }
        EXPECT_GE((end - onset) * 0.1, 10.0) << "the rumble rolls on";
        int peaks = 0;
        double dip = level[onset];
        for (size_t i = onset + 1; i + 1 < end; ++i) {
            dip = std::min(dip, level[i]);
            if (level[i] >= level[i - 1] && level[i] > level[i + 1] && level[i] > dip + 4) {
                ++peaks;
                dip = level[i];
            }
        }
        EXPECT_GE(peaks, 3) << "renewed peaks";
        EXPECT_LE(echoCorrelation(s, 4, 20), 0.12) << "a comb";
    }
    // Between strikes the bed's quiet breathes: the quietest seconds span several dB.
    std::vector<double> quiet = levelTrack(*audio(*findEntry("dogd_gr")), 0, 0, 44100);
    std::sort(quiet.begin(), quiet.end());
    quiet.resize(quiet.size() * 4 / 10);
    EXPECT_GE(quiet[quiet.size() * 9 / 10] - quiet[quiet.size() / 10], 4.0) << "a static floor";
}

// The bumblebee's buzz is bright and rich in harmonics and comes and goes as it flies about; the
// mosquito whines, its harmonics nearly as strong as its wingbeat; both come out of the distance
// and go back into it instead of switching on and off.
TEST_F(PackFiles, InsectsBuzzWhineAndFade) {
    constexpr size_t kFft = 8192;
    // The wingbeat: the strongest line between lo and hi Hz; then the level of each harmonic
    // (its strongest bin within 4 %), in dB.
    auto harmonics = [&](const std::vector<double>& power, double lo, double hi, int count) {
        size_t peak = 1;
        for (size_t k = 1; k < power.size(); ++k) {
            const double f = binHz(k, kFft);
            if (f >= lo && f <= hi && (peak == 1 || power[k] > power[peak])) peak = k;
        }
        std::vector<double> db;
        for (int h = 1; h <= count; ++h) {
            double best = 1e-30;
            for (size_t k = 1; k < power.size(); ++k)
                if (std::fabs(binHz(k, kFft) / (h * binHz(peak, kFft)) - 1) < 0.04)
                    best = std::max(best, power[k]);
            db.push_back(10 * std::log10(best));
        }
        return db;
    };
    {
        SCOPED_TRACE("bumblebee");
        const Stereo& s = *audio(*findEntry("nas6"));
        const std::vector<double> power = powerSpectrum(monoMix(s), kFft);
        double sum = 0, moment = 0;
        for (size_t k = 1; k < power.size(); ++k) {
            if (binHz(k, kFft) < 50) continue;
            sum += power[k];
            moment += power[k] * binHz(k, kFft);
        }
        const double centroid = moment / sum;
        EXPECT_GE(centroid, 1000);
        EXPECT_LE(centroid, 2500);
        const std::vector<double> h = harmonics(power, 120, 220, 30);
        const double top = *std::max_element(h.begin(), h.end());
        EXPECT_GE(std::count_if(h.begin(), h.end(), [&](double v) { return v > top - 20; }), 8)
            << "harmonics within 20 dB of the strongest";
        // Comes and goes: its level in the middle of the file swings by several dB.
        std::vector<double> level = levelTrack(s, 0, 0, 4410);
        level = std::vector<double>(level.begin() + level.size() / 5,
                                    level.end() - static_cast<long>(level.size() / 5));
        std::sort(level.begin(), level.end());
        EXPECT_GE(level[level.size() * 9 / 10] - level[level.size() / 10], 6.0);
    }
    {
        SCOPED_TRACE("mosquito");
        const std::vector<double> h =
            harmonics(powerSpectrum(monoMix(*audio(*findEntry("nas7"))), kFft), 300, 1000, 5);
        const double top = *std::max_element(h.begin(), h.end());
        for (size_t k = 1; k < h.size(); ++k) EXPECT_GE(h[k], top - 10) << "harmonic " << k + 1;
    }
    for (const char* name : {"nas6", "nas7"}) {
        SCOPED_TRACE(std::string(name) + " fades in and out");
        const std::vector<double> level = levelTrack(*audio(*findEntry(name)), 0, 0);  // 10 ms
        const double peak = *std::max_element(level.begin(), level.end());
        auto first = [&](const std::vector<double>& v, double above) {
            return static_cast<double>(
                std::find_if(v.begin(), v.end(), [&](double x) { return x > above; }) - v.begin());
        };
        const std::vector<double> back(level.rbegin(), level.rend());
        EXPECT_GE((first(level, peak - 10) - first(level, peak - 50)) * 0.01, 0.1);
        EXPECT_GE((first(back, peak - 10) - first(back, peak - 50)) * 0.01, 0.1);
        // The first and last 20 ms of sound (after and before the file's 10 ms of silence).
        const size_t n = level.size();
        EXPECT_LE(std::max(level[1], level[2]), peak - 40);
        EXPECT_LE(std::max(level[n - 3], level[n - 2]), peak - 40);
    }
}

// Voices with grain: the harsh species rasp and buzz in a good share of their notes (a pure
// whistle's spectral flatness stays near 0.001), the rich singers turn their pitch several
// times within a note, the yellowhammer ends on its long lower "cheese", and the chaffinch's
// flourish climbs before its last note falls away.
TEST_F(PackFiles, VoicesWithGrain) {
    auto notesOf = [&](const char* file) {
        std::vector<HeardNote> kept;
        for (HeardNote& n : heardNotes(*audio(*findEntry(file)), 1000, 10000, 20))
            if (n.length >= 0.03) kept.push_back(std::move(n));
        return kept;
    };
    // Reed warbler, linnet, siskin, jay.
    for (const char* file : {"pticp7", "pticp8", "pticp13", "pticd7"}) {
        SCOPED_TRACE(std::string(file) + ": harsh notes");
        const std::vector<HeardNote> notes = notesOf(file);
        ASSERT_FALSE(notes.empty());
        const auto noisy = std::count_if(notes.begin(), notes.end(),
                                         [](const HeardNote& n) { return n.flatness >= 0.01; });
        EXPECT_GE(noisy, 0.2 * notes.size()) << noisy << " of " << notes.size();
    }
    // Bluethroat, robin, blackbird.
    for (const char* file : {"pticp1", "pticp5", "pticp3"}) {
        SCOPED_TRACE(std::string(file) + ": notes with several turns");
        const std::vector<HeardNote> notes = notesOf(file);
        ASSERT_FALSE(notes.empty());
        const auto turning = std::count_if(notes.begin(), notes.end(), [](const HeardNote& n) {
            return pitchTurns(n.track, 0.015) >= 2;
        });
        EXPECT_GE(turning, 0.15 * notes.size()) << turning << " of " << notes.size();
    }
    {
        SCOPED_TRACE("yellowhammer: the long lower end note");
        const std::vector<HeardNote> notes = notesOf("pticp9");
        ASSERT_GE(notes.size(), 8u);
        std::vector<double> body;
        for (size_t i = 0; i + 2 < notes.size(); ++i) body.push_back(notes[i].hz);
        std::sort(body.begin(), body.end());
        EXPECT_GE(notes.back().length, 0.3);
        EXPECT_GE(semitones(body[body.size() / 2], notes.back().hz), 1.5);
    }
    {
        SCOPED_TRACE("chaffinch: the flourish rises, then falls");
        // The last four notes: three climbing, then the end note's start high and fall deep.
        const std::vector<HeardNote> notes = notesOf("pticp6");
        ASSERT_GE(notes.size(), 5u);
        const size_t n = notes.size();
        const HeardNote& end = notes[n - 1];
        EXPECT_GE(semitones(notes[n - 2].hz, notes[n - 4].hz), 2.0) << "climbing";
        EXPECT_GE(semitones(end.track.front(), end.track.back()), 5.0) << "falling away";
    }
}

// Two runs of the generator give the same decoded audio, though the encoded bytes differ.
TEST(PackGenerator, SameSeedSameDecodedAudio) {
    if (g_full) GTEST_SKIP() << "covered by the short run";
    const TempDir dirA("soundpack"), dirB("soundpack");
    const std::string a = dirA.path(), b = dirB.path();
    for (const std::string& d : {a, b}) {
        ASSERT_EQ(run(g_generator + " --short --only pticp6 --out " + d), 0);
        ASSERT_EQ(run(g_generator + " --short --only dogd3 --out " + d), 0);
    }
    const auto ma = readManifest(a), mb = readManifest(b);
    EXPECT_EQ(ma.size(), 2u);
    EXPECT_EQ(ma, mb);
    for (const char* rel : {"samp_raz/pticp6", "samp_povt/dogd3"}) {
        Stereo sa, sb;
        ASSERT_TRUE(decodeFile(a + "/" + rel, &sa, nullptr));
        ASSERT_TRUE(decodeFile(b + "/" + rel, &sb, nullptr));
        EXPECT_EQ(pcmHash(sa, sa.size()), pcmHash(sb, sb.size()));
    }
    EXPECT_NE(run(g_generator + " --only no_such_file --out /tmp"), 0);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--generator" && i + 1 < argc)
            g_generator = argv[++i];
        else if (a == "--pack" && i + 1 < argc)
            g_packDir = argv[++i], g_full = true;
        else if (a == "--full")
            g_full = true;
    }
    if (g_generator.empty()) {
        std::fprintf(stderr, "usage: %s --generator PATH [--pack DIR | --full]\n", argv[0]);
        return 2;
    }
    return RUN_ALL_TESTS();
}

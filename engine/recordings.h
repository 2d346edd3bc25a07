// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The catalogue of recordings: every file the soundscape plays, by folder and name. The layers
// take their names from here, the sound-pack generator renders exactly these files, and the
// program prints the list for scripts (`Ombrelin --recordings`). A recording that is missing
// plays as silence and reports nothing, so a name written anywhere else could drift unnoticed.
//
// Header only and free of everything else in the engine, so the generator includes it without
// linking the engine.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

// samp_povt holds the recordings that loop, samp_raz those played once.
enum class SampleFolder { Loop, Once };

constexpr std::string_view folderName(SampleFolder folder) {
    return folder == SampleFolder::Loop ? "samp_povt" : "samp_raz";
}

struct Recording {
    SampleFolder folder;
    std::string_view name;  // the file's name, without an extension
};

namespace recordings {

constexpr Recording loop(std::string_view name) { return {SampleFolder::Loop, name}; }
constexpr Recording once(std::string_view name) { return {SampleFolder::Once, name}; }

// The brook's and the distant birds' two variants each (the first radio button picks [0]).
inline constexpr std::array<Recording, 2> kBrooks{loop("ruchey3"), loop("ruchey4")};
inline constexpr std::array<Recording, 2> kDistantBirds{loop("pticv1"), loop("pticv2")};
// Rain as a loop beside the songbirds, with its thunder bed.
inline constexpr Recording kRainLoop = loop("dogd3");
inline constexpr Recording kThunderLoop = loop("dogd_gr");
// One song per species; species n (1..14, numbered as in the species lists) is kSongs[n - 1].
inline constexpr std::array<Recording, 14> kSongs{
    once("pticp1"),  once("pticp2"),  once("pticp3"),  once("pticp4"), once("pticp5"),
    once("pticp6"),  once("pticp7"),  once("pticp8"),  once("pticp9"), once("pticp10"),
    once("pticp11"), once("pticp12"), once("pticp13"), once("pticp14")};
// The occasional layers' sets; the layer draws a number n from 1 and plays [n - 1].
inline constexpr std::array<Recording, 8> kInsects{once("nas1"), once("nas2"), once("nas3"),
                                                   once("nas4"), once("nas5"), once("nas6"),
                                                   once("nas7"), once("nas8")};
inline constexpr std::array<Recording, 10> kExtraBirds{
    once("pticd1"), once("pticd2"), once("pticd3"), once("pticd4"), once("pticd5"),
    once("pticd6"), once("pticd7"), once("pticd8"), once("pticd9"), once("pticd10")};
// The twelve-minute rains, without and with a thunderstorm.
inline constexpr Recording kLongRain = once("dogd2");
inline constexpr Recording kLongStorm = once("dogd_gr3");

inline constexpr size_t kCount = kBrooks.size() + kDistantBirds.size() + 2 + kSongs.size() +
                                 kInsects.size() + kExtraBirds.size() + 2;

namespace detail {
template <size_t N>
constexpr void append(std::array<Recording, kCount>& out, size_t& at,
                      const std::array<Recording, N>& set) {
    for (const Recording& r : set) out[at++] = r;
}
constexpr std::array<Recording, kCount> everything() {
    std::array<Recording, kCount> out{};
    size_t at = 0;
    append(out, at, kBrooks);
    append(out, at, kDistantBirds);
    out[at++] = kRainLoop;
    out[at++] = kThunderLoop;
    append(out, at, kSongs);
    append(out, at, kInsects);
    append(out, at, kExtraBirds);
    out[at++] = kLongRain;
    out[at++] = kLongStorm;
    return out;
}
}  // namespace detail

// Every recording once: the loops first, then the ones played once.
inline constexpr std::array<Recording, kCount> kAll = detail::everything();

}  // namespace recordings
}  // namespace engine

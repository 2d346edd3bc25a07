// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The engine against the catalogue of recordings: whatever the soundscape plays, it asks only for
// files the catalogue lists, each from its own folder and looped exactly when that folder is the
// loop folder; and with every option tried it asks for every one of them. The sound pack's test
// holds the generator to the same catalogue, so a name the engine wants and the pack lacks (which
// would play as silence, unreported) fails one of the two.
#include "engine/recordings.h"

#include <map>
#include <set>

#include "tests/engine/layer_fixture.h"

namespace {

TEST_F(LayerTest, EveryRecordingAskedForIsInTheCatalogueAndEveryOneIsAskedFor) {
    auto& f = h.f();
    // The loops in both variants.
    f.chk1.setChecked(true);
    f.rb2.setChecked(true);
    f.chk2.setChecked(true);
    f.rb4.setChecked(true);
    // Songbirds in duet, then solo; insects and extra birds at their shortest waits.
    f.chk5.setChecked(true);
    f.rb6.setChecked(true);
    f.chk9.setChecked(true);
    f.chk6.setChecked(true);
    seconds(30 * 60);
    f.rb5.setChecked(true);
    seconds(30 * 60);
    // Each kind of rain: the twelve-minute recording and the loop, with and without thunder (a
    // change of either ends the episode before it, and the button calls the next).
    f.chk7.setChecked(true);
    for (auto [looped, thunder] :
         {std::pair{false, false}, {false, true}, {true, true}, {true, false}}) {
        (looped ? f.rb8 : f.rb7).setChecked(true);
        f.chk8.setChecked(thunder);
        f.btn1.click();
        seconds(2);
    }

    std::map<std::string, bool> loopedByPath;
    for (const engine::Recording& r : engine::recordings::kAll) {
        const std::string path = h.dir.string() + "/" + std::string(engine::folderName(r.folder)) +
                                 "/" + std::string(r.name);
        loopedByPath[path] = r.folder == engine::SampleFolder::Loop;
    }
    std::set<std::string> asked;
    for (const auto& request : h.audio.requested) {
        SCOPED_TRACE(request.path);
        const auto entry = loopedByPath.find(request.path);
        ASSERT_NE(entry, loopedByPath.end()) << "not in the catalogue";
        EXPECT_EQ((request.flags & engine::kSampleLoop) != 0, entry->second);
        asked.insert(request.path);
    }
    for (const auto& entry : loopedByPath) EXPECT_EQ(asked.count(entry.first), 1u) << entry.first;
}

}  // namespace

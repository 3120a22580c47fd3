/*
 * Tests music, sound effects, reverb and street sounds without a sound device, by stepping the
 * scene tree and rendering the mixer for set times. A test creates the sound node through the
 * fixture, writes the game situation into its public state, lets frames pass and reads back
 * volumes, players or voice counts. Game time moves only through frames and mixer time only
 * through rendering, so a test advances the one it measures. The table of found sound files is
 * static and is cleared around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_player.hpp"
#include "engine/audio/audio_player_3d.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/io/user_data.hpp"
#include "game/schale/klang.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::klang;

namespace {

// A short mono 16-bit WAV, so a test can plant "real" sound files in an asset folder.
void wav_schreiben(const std::filesystem::path& p, float sekunden) {
    // Samples are 16-bit mono, two bytes each: 0.1 s gives 2205 samples, 4410 data bytes and a
    // RIFF size of 36 + 4410 = 4446.
    const int rate = 22050, n = int(sekunden * rate);
    std::vector<int16_t> proben(n);
    for (int i = 0; i < n; ++i) proben[i] = int16_t(8000 * std::sin(i * 0.05));
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    // An output stream does not create folders, so the nested ones must exist before the file is
    // opened.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream o(p, std::ios::binary);
    // The format block is 16 bytes long and says PCM with one channel; rate, bytes per second,
    // bytes per sample and bits follow. Order and widths are fixed by the WAV format.
    o.write("RIFF", 4), u32(o, 36 + n * 2), o.write("WAVEfmt ", 8), u32(o, 16), u16(o, 1), u16(o, 1);
    u32(o, rate), u32(o, rate * 2), u16(o, 2), u16(o, 16), o.write("data", 4), u32(o, n * 2);
    o.write(reinterpret_cast<const char*>(proben.data()), n * 2);
}

// Fixture with separate folders for user data and assets. The node is not made in SetUp, because a
// test may first have to plant files that the node is to find.
class klang_test : public testing::Test {
protected:
    temp_folder daten, assets;
    engine::mixer mix;
    engine::scene_tree tree;
    klang* k = nullptr;
    std::vector<std::string> gespielt;

    void SetUp() override {
        engine::user_data::set_folder_override(daten.path);
        // Both are static and outlive the node. Without this reset a test would see the files
        // found by an earlier one.
        klang::echt.clear();
        klang::gesucht = false;
        tree.set_service<engine::mixer>(&mix);
    }
    void TearDown() override {
        engine::user_data::set_folder_override({});
        engine::asset_lookup::set_roots_override({});
        klang::echt.clear();
        klang::gesucht = false;
    }
    // The real asset folder, or a folder of the test's own.
    void starten(bool echte_assets) {
        // The override has to be in place before the node is made, since the search for files
        // comes with its creation.
        if (!echte_assets) engine::asset_lookup::set_roots_override({assets.path});
        k = tree.root()->make_child<klang>();
        // Connected after creation, so the list holds only names announced from here on.
        k->gespielt.connect([this](std::string_view n, float, float) { gespielt.emplace_back(n); });
    }
    void frames(double sekunden, double dt = 1.0 / 60) {
        // Adding 0.5 rounds to the nearest whole frame, so a quotient just below 36 does not lose
        // a frame. A larger dt covers long waits in few frames.
        for (int i = 0; i < int(sekunden / dt + 0.5); ++i) tree.process_frame(dt);
    }
};

}  // namespace

TEST_F(klang_test, reverb_target_follows_the_street_grid) {
    struct fall {
        // The origin appears with both flags, 0.28 in the city and 0.18 outside, so the flag
        // decides before the position does.
        glm::vec3 p;
        bool stadt;
        float ziel;
    } faelle[] = {
        {{40, 0, 40}, true, 0.08f},        // a crossing
        {{0, 0, 0}, true, 0.28f},          // inside a block
        {{36, 0, 0}, true, 0.14f},         // a street between two blocks
        {{-36, 0, -80}, true, 0.14f},      // west and north of the origin: the modulo stays positive
        {{-160, 0, 113.6f}, true, 0.14f},  // home: her door opens onto a street
        {{0, 0, 0}, false, 0.18f},         // outside the city
    };
    for (auto f : faelle) EXPECT_FLOAT_EQ(klang::hall_ziel(f.p, f.stadt), f.ziel) << f.p.x << "," << f.p.z;
}

TEST_F(klang_test, fight_music_fades_in_over_1_2_s_and_out_over_3_s) {
    starten(true);
    ASSERT_TRUE(k->stadt_musik() && k->kampf_musik()) << "the asset pack holds both music loops";
    EXPECT_TRUE(k->stadt_musik()->is_playing());
    EXPECT_FALSE(k->kampf_musik()->is_playing());

    k->lage.kaempft = true;
    frames(0.6);
    // Half of the 1.2 s fade has passed, hence 0.5; the tolerance leaves room for about one frame.
    EXPECT_NEAR(k->kampf_anteil, 0.5f, 0.02f);
    EXPECT_TRUE(k->kampf_musik()->is_playing());
    // Brings the total to 1.22 s, just past the end, so the share must stop at exactly 1.
    frames(0.62);
    EXPECT_FLOAT_EQ(k->kampf_anteil, 1.f);
    EXPECT_NEAR(k->kampf_musik()->volume_db(), -13.5f, 0.01f);
    EXPECT_NEAR(k->stadt_musik()->volume_db(), -75.f, 0.01f);  // the city loop runs on under it

    k->lage.kaempft = false;
    // Fading out takes 3 s, so 1.5 s leaves half. The further 1.55 s passes the end, where the
    // fight loop must also stop.
    frames(1.5);
    EXPECT_NEAR(k->kampf_anteil, 0.5f, 0.02f);
    EXPECT_NEAR(k->stadt_musik()->volume_db(), klang::stadt_musik_db(k->kampf_anteil), 0.01f);
    frames(1.55);
    EXPECT_FLOAT_EQ(k->kampf_anteil, 0.f);
    EXPECT_FALSE(k->kampf_musik()->is_playing());
    EXPECT_NEAR(k->stadt_musik()->volume_db(), -15.f, 0.01f);
}

TEST_F(klang_test, music_switched_off_stops_both_and_keeps_the_fight_music_quiet) {
    starten(true);
    k->lage.kaempft = true;
    frames(0.5);
    ASSERT_TRUE(k->kampf_musik()->is_playing());
    k->musik_setzen(false);
    EXPECT_FALSE(klang::musik_an());
    EXPECT_FALSE(k->stadt_musik()->is_playing());
    EXPECT_FALSE(k->kampf_musik()->is_playing());
    // The fight is still on during this second, so frames alone must not restart the loop while
    // music is off.
    frames(1.0);
    EXPECT_FALSE(k->kampf_musik()->is_playing());
    k->musik_setzen(true);
    EXPECT_TRUE(k->stadt_musik()->is_playing());
}

TEST_F(klang_test, missing_music_files_leave_no_players_and_nothing_breaks) {
    starten(false);
    EXPECT_EQ(k->stadt_musik(), nullptr);
    EXPECT_EQ(k->kampf_musik(), nullptr);
    k->lage.kaempft = true;
    frames(2.0);
    k->musik_setzen(false);
    k->musik_setzen(true);
    EXPECT_FLOAT_EQ(k->kampf_anteil, 0.f);  // no mix without both players
}

TEST_F(klang_test, thirteenth_sound_cuts_off_the_oldest) {
    starten(false);
    // A first short render gets the wind bed going, so it is part of the baseline and not counted
    // as an effect.
    mix.render_seconds(0.01);
    const int bett = mix.voices_playing();             // the wind bed
    for (int i = 0; i < 13; ++i) k->spiele("sirene");  // 4 s each: none ends on its own here
    // After 0.05 s all 13 would still be sounding on length alone, so a count of STIMMEN comes
    // from the voice limit.
    mix.render_seconds(0.05);
    EXPECT_EQ(mix.voices_playing() - bett, klang::STIMMEN);
}

TEST_F(klang_test, slow_motion_lowers_every_pitch) {
    starten(false);
    // "treffer" lasts 0.22 s; at 0.72 of its pitch (and at most 1.06 of variation) it lasts 0.29 s.
    mix.render_seconds(0.01);
    const int bett = mix.voices_playing();  // the wind bed
    // Tells whether the sound is still heard after 0.26 s. Slowed down it lasts at least 0.22 /
    // (0.72 * 1.06) = 0.288 s and is, at normal speed it is over. The extra 0.5 s lets it run out
    // before the next call.
    auto klingt_nach = [&](double zeit_skala) {
        tree.set_time_scale(zeit_skala);
        k->spiele("treffer");
        mix.render_seconds(0.26);
        bool an = mix.voices_playing() > bett;
        mix.render_seconds(0.5);
        return an;
    };
    EXPECT_FALSE(klingt_nach(1.0));
    EXPECT_TRUE(klingt_nach(0.45));
}

TEST_F(klang_test, real_files_are_found_by_pattern_and_the_first_pattern_with_hits_wins) {
    wav_schreiben(assets / "klaenge/kampf/impactPunch_medium_000.wav", 0.1f);
    wav_schreiben(assets / "irgendwo/IMPACTPUNCH_MEDIUM_001.wav", 0.1f);  // case is ignored
    wav_schreiben(assets / "impactMetal_light_000.wav", 0.1f);
    wav_schreiben(assets / "impactPlate_light_000.wav", 0.1f);
    temp_folder::write(assets / "impactSoft_heavy_000.txt", "not a sound");
    starten(false);
    EXPECT_EQ(klang::echt["treffer"].size(), 2u);
    ASSERT_EQ(klang::echt["block"].size(), 1u);  // the plate file, not the metal one
    // Asked with count(), because [] on a map would insert the missing name.
    EXPECT_EQ(klang::echt.count("ko"), 0u);
    EXPECT_EQ(klang::echt.count("koerper"), 0u);

    // A name with neither a file nor a built sound plays the built "treffer".
    mix.render_seconds(0.01);
    const int bett = mix.voices_playing();  // the wind bed
    k->spiele("koerper");
    mix.render_seconds(0.02);
    EXPECT_EQ(mix.voices_playing(), bett + 1);
}

TEST_F(klang_test, block_falls_back_to_light_metal_without_plate_files) {
    wav_schreiben(assets / "impactMetal_light_000.wav", 0.1f);
    starten(false);
    EXPECT_EQ(klang::echt["block"].size(), 1u);
}

TEST_F(klang_test, first_helicopter_comes_after_60_s_with_her_in_the_city) {
    starten(false);
    k->lage.heldin = true;
    k->lage.in_stadt = true;
    // Steps of 0.5 s give 119 frames, ending half a second short of the first helicopter; the next
    // two frames reach 60.5 s.
    frames(59.5, 0.5);
    auto helis = [&] { return std::count(gespielt.begin(), gespielt.end(), "hubschrauber"); };
    EXPECT_EQ(helis(), 0);
    frames(1.0, 0.5);
    EXPECT_EQ(helis(), 1);
    // Now at 149.5 s, just below the earliest second one at 60 + 90 = 150 s. The 112 s after that
    // end at 261.5 s, past the latest at 60 + 200 = 260 s.
    frames(89.0, 0.5);
    EXPECT_EQ(helis(), 1);  // the next one waits 90 to 200 s
    frames(112.0, 0.5);
    EXPECT_EQ(helis(), 2);
}

TEST_F(klang_test, reverb_and_street_players_follow_her_every_half_second) {
    starten(false);
    ASSERT_TRUE(k->hat_hall());
    k->lage.heldin = true;
    k->lage.in_stadt = true;
    k->lage.position = {0, 0, 0};
    // The first update comes without waiting half a second: from 0 the wetness goes 30 % of the
    // way to 0.28, which is 0.084.
    frames(0.1);
    EXPECT_NEAR(k->hall_nass, 0.3f * 0.28f, 1e-4f);  // 30 % of the way, once
    frames(0.3);
    EXPECT_NEAR(k->hall_nass, 0.3f * 0.28f, 1e-4f);  // not again before half a second
    frames(0.2);
    // The second update covers 30 % of the remaining 70 %: 0.3 + 0.21 = 0.51 of the target.
    EXPECT_NEAR(k->hall_nass, 0.51f * 0.28f, 1e-4f);

    k->lage.feuer = true;
    k->lage.feuer_lage = {3, 0, 4};
    k->lage.regen = 0.5f;
    frames(0.5);
    EXPECT_TRUE(k->feuer_ton()->is_playing());
    // The fire was placed at height 0, so the player sits one unit above it.
    EXPECT_FLOAT_EQ(k->feuer_ton()->position().y, 1.f);
    EXPECT_TRUE(k->tropf_ton()->is_playing());
    // Volume follows the rain: 0.5 gives about -6 - 18 = -24 dB. At 0.04 below, the rain is too
    // weak and the dripping stops.
    EXPECT_NEAR(k->tropf_ton()->volume_db(), 20.f * std::log10(0.5f) - 18.f, 0.01f);
    k->lage.feuer = false;
    k->lage.regen = 0.04f;
    frames(0.5);
    EXPECT_FALSE(k->feuer_ton()->is_playing());
    EXPECT_FALSE(k->tropf_ton()->is_playing());
}

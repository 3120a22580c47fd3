// The sound watcher against a real heroine and real enemies: each change sounds once, and a
// scripted fight recorded through the offline mixer is clean and has its music under it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/io/asset_lookup.hpp"
#include "game/geschichte/klang_wache.hpp"
#include "game/schale/klang.hpp"
#include "tests/game/heldin/abwehr_testboden.hpp"

namespace {

// Watches real actors through the sound watcher and notes what the sound manager reports as
// played. A test places the heroine and enemies, starts the manager and the watcher, and ticks so
// that the present state is recorded silently. It then changes an actor and calls beobachten,
// which compares the actors with what it saw last and plays through the manager; the manager's
// gespielt signal fills the list the tests compare. The mixer must be a service of the tree before
// the manager is made, and the last test also renders it frame by frame.
class klang_wache_test : public abwehr_testboden {
protected:
    engine::mixer mix;
    spiel::klang* k = nullptr;
    spiel::klang_wache* w = nullptr;
    std::vector<std::string> gespielt;

    void SetUp() override {
        abwehr_testboden::SetUp();
        tree.set_service<engine::mixer>(&mix);
        // These are static and outlive a test. They are reset so that each manager looks for its
        // sounds again, which matters because the last test changes the asset roots.
        spiel::klang::echt.clear();
        spiel::klang::gesucht = false;
    }
    void TearDown() override {
        // The watcher goes before the manager, and both go before the mixer service is withdrawn.
        for (const char* n : {"KlangWache", "Klang"})
            if (auto* c = tree.root()->get_node(n)) tree.root()->remove_child(c).reset();
        tree.set_service<engine::mixer>(nullptr);
        abwehr_testboden::TearDown();
    }
    void klang_starten() {
        k = tree.root()->make_child<spiel::klang>();
        w = tree.root()->make_child<spiel::klang_wache>();
        k->gespielt.connect([this](std::string_view n, float db, float) {
            // Entries hold the name and the volume rounded to whole decibels, for example "treffer
            // -2"; the third value of the signal is left out.
            gespielt.push_back(std::string(n) + " " + std::to_string(int(std::lround(db))));
        });
    }
    int anzahl(const std::string& eintrag) const { return int(std::count(gespielt.begin(), gespielt.end(), eintrag)); }
};

}  // namespace

TEST_F(klang_wache_test, each_change_of_her_and_the_enemies_sounds_once) {
    verteidigerin_bereit();
    auto* a = kerl({0, 0, 3});
    auto* b = kerl({3, 0, 0});
    klang_starten();
    tick(2);
    EXPECT_TRUE(gespielt.empty()) << "first sight records without a sound";

    // The steps build on each other and must keep their order: blockt is set in the fourth, still
    // holds for the "block" step and is cleared in the sixth. With it set, an enemy's loss of only
    // 5 counts as a counter, while without it a loss of 10 is a plain hit and 30 a heavy one.
    struct schritt {
        std::function<void()> tun;
        std::vector<std::string> erwartet;
    } schritte[] = {
        {[&] { a->leben -= 30; }, {"schwer 0"}},
        {[&] { a->leben -= 10; }, {"treffer -2"}},
        {[&] { a->leben += 40; }, {}},  // a refill plays nothing
        {[&] { v->blockt = true, b->leben -= 5; }, {"konter -4", "schwer -6"}},
        {[&] { v->leben -= 8; }, {"block -4"}},
        {[&] { v->blockt = false, v->leben -= 8; }, {"treffer -2"}},
        {[&] { b->tot = true; }, {"ko -2"}},
        {[&] { v->gewonnen = true; }, {"sieg -4", "jubel -8"}},
        {[&] { v->tot = true; }, {"ko 0"}},
    };
    for (auto& sch : schritte) {
        gespielt.clear();
        sch.tun();
        // Called directly instead of ticking, so no enemy can move or strike between the change
        // and the check.
        w->beobachten();
        EXPECT_EQ(gespielt, sch.erwartet);
        gespielt.clear();
        w->beobachten();
        EXPECT_TRUE(gespielt.empty()) << "no second sound for the same change";
    }
}

TEST_F(klang_wache_test, named_sounds_of_her_and_the_enemies_reach_the_manager) {
    verteidigerin_bereit();
    auto* a = kerl({0, 0, 3});
    klang_starten();
    // One frame lets the watcher meet the actors; after that the emitted sounds must arrive at
    // once, without another frame.
    tick(1);
    v->klang.emit("koerper", -10.f, 0.9f);
    a->klang.emit("glas", -8.f, 1.f);
    EXPECT_EQ(gespielt, (std::vector<std::string>{"koerper -10", "glas -8"}));
}

TEST_F(klang_wache_test, her_swings_sound_when_a_new_clip_starts) {
    verteidigerin_bereit();
    klang_starten();
    tick(1);
    struct fall {
        const char* clip;
        const char* erwartet;
    } faelle[] = {{"punch/mixamo_com", "schwung -6"},
                  {"haken/mixamo_com", "schwung -6"},
                  {"tritt/mixamo_com", "schwung -4"},
                  {"rolle/mixamo_com", "schwung -8"},
                  {"idle/mixamo_com", nullptr}};
    for (auto f : faelle) {
        gespielt.clear();
        // Asserted because a clip that fails to play would let the silent idle case pass for the
        // wrong reason. The swings follow each other without idle between, so going from one swing
        // straight to the next must sound too.
        ASSERT_TRUE(v->anim->play(f.clip, 0.0)) << f.clip;
        w->beobachten();
        if (f.erwartet)
            EXPECT_EQ(gespielt, std::vector<std::string>{f.erwartet}) << f.clip;
        else
            EXPECT_TRUE(gespielt.empty()) << f.clip;
    }
}

// Twenty seconds of a fight with the real music: written as a WAV beside the test programs,
// and checked for clipping, NaNs and music under the fight.
TEST_F(klang_wache_test, a_recorded_fight_is_clean_and_has_music_under_it) {
    verteidigerin_bereit();
    // Neither enemy waits before attacking, and their different pauses keep the blows from falling
    // in step.
    kerl({0, 0, 2.4f}, "normal", [](spiel::gegner& e) { e.wartet_bis = 0, e.angriff_pause = 1.4f; });
    kerl({2.6f, 0, -1.2f}, "blocker", [](spiel::gegner& e) { e.wartet_bis = 0, e.angriff_pause = 2.2f; });
    engine::asset_lookup::set_roots_override({});  // the real music from here on
    klang_starten();
    // Without both pieces of music the silence check below would say nothing about the game.
    ASSERT_TRUE(k->stadt_musik() && k->kampf_musik());

    std::vector<float> aufnahme;
    float hoechster_anteil = 0.f;
    const int FRAMES = 60 * 20;
    for (int i = 0; i < FRAMES; ++i) {
        // She presses every 40 frames and holds for 6, which makes 30 presses in the 1200 frames.
        if (i % 40 == 0) halten("schlagen", true);
        if (i % 40 == 6) halten("schlagen", false);
        tick(1);
        // Exactly one frame's worth of sound is rendered per tick, so the recording keeps time
        // with the fight.
        auto stueck = mix.render_seconds(1.0 / 60);
        aufnahme.insert(aufnahme.end(), stueck.begin(), stueck.end());
        // The highest share is kept because the fight music may fade again before the end.
        hoechster_anteil = std::max(hoechster_anteil, k->kampf_anteil);
    }
    EXPECT_FLOAT_EQ(hoechster_anteil, 1.f) << "the enemies close in, so the fight music comes up";

    float spitze = 0.f;
    bool nan = false;
    for (float x : aufnahme) {
        // Infinities are caught as well. The flag is needed because std::max keeps the old peak
        // when compared with a NaN, so the peak alone would hide it.
        nan |= !std::isfinite(x);
        spitze = std::max(spitze, std::fabs(x));
    }
    EXPECT_FALSE(nan);
    EXPECT_LT(spitze, 1.f) << "clipping";

    // Music all the way: no half second of the recording is near silence.
    const size_t halb = engine::mixer::RATE / 2 * 2;
    // Windows are counted in samples of both channels, and a rest shorter than half a second is
    // not checked.
    for (size_t start = 0; start + halb <= aufnahme.size(); start += halb) {
        double summe = 0;
        for (size_t j = start; j < start + halb; ++j) summe += double(aufnahme[j]) * aufnahme[j];
        // Root mean square of the window: the squares are averaged over its samples, so a few loud
        // peaks count less than steady music.
        EXPECT_GT(std::sqrt(summe / halb), 0.003)
            << "silence at " << static_cast<double>(start) / 2.0 / engine::mixer::RATE << " s";
    }
    EXPECT_GT(anzahl("schwung -6") + anzahl("treffer -2") + anzahl("schwer 0"), 0) << "fight sounds played";

    // 16-bit stereo WAV for listening.
    std::ofstream o("klang_kampf_aufnahme.wav", std::ios::binary);
    auto u32 = [&](uint32_t x) { o.write(reinterpret_cast<const char*>(&x), 4); };
    auto u16 = [&](uint16_t x) { o.write(reinterpret_cast<const char*>(&x), 2); };
    const uint32_t bytes = uint32_t(aufnahme.size() * 2);
    // 36 is the header after the size field: 4 bytes "WAVE", 24 for the format chunk and 8 for the
    // data chunk's head. Format 1 is PCM, followed by two channels.
    o.write("RIFF", 4), u32(36 + bytes), o.write("WAVEfmt ", 8), u32(16), u16(1), u16(2);
    // Four bytes make one stereo frame, two channels of 16 bits, hence RATE * 4 bytes per second.
    u32(engine::mixer::RATE), u32(engine::mixer::RATE * 4), u16(4), u16(16), o.write("data", 4), u32(bytes);
    // The peak check above does not stop the test, so a sample beyond 1 can get here; clamping
    // keeps it from wrapping round in 16 bits. 0.5 becomes 16384.
    for (float x : aufnahme) u16(uint16_t(int16_t(std::lround(std::clamp(x, -1.f, 1.f) * 32767.f))));
}

// One soak session: the whole game in its window (offscreen), played by the bot at the fixed step
// as fast as the machine draws, for a number of wall-clock seconds; then it quits as a player does.
//   vesk3417_soak --stufe 1 --sekunden 120 --saat 7 [--breite 240 --hoehe 135]
//   vesk3417_soak --stufe 1 --sekunden 1800 --saat 5 --bis-kapitel 3   // plays chapters 1 and 2 out
// Before the game starts it checks the saves the last session left (valid files, nothing kept
// aside) and, once the start page shows, whether it offers the chapter the career file holds.
// Prints one line "sitzung: key=value ..." that scripts/soak adds up.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include <malloc.h>

#include <nlohmann/json.hpp>

#include "engine/app/application.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/file_io.hpp"
#include "engine/io/save_folder_lock.hpp"
#include "engine/io/save_writer.hpp"
#include "engine/io/user_data.hpp"
#include "engine/physics/character_body.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/haupt_szene.hpp"
#include "game/oberflaeche/menue.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/schale/grafik.hpp"
#include "game/spielstand/karriere.hpp"
#include "tests/soak/spiel_bot.hpp"

namespace {

struct optionen {
    int stufe = 1;
    double sekunden = 60;
    uint64_t saat = 1;
    // Small on purpose: llvmpipe's cost follows the pixels and the soak is after game time; the
    // graphics level's own settings (MSAA, shadows, post) stay as they are.
    int breite = 240, hoehe = 135;
    int bis_kapitel = 0;  // >0: ends once the career file holds this chapter; not reached is rc 3
};

optionen lesen(int argc, char** argv) {
    optionen o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i];
        if (k == "--stufe")
            o.stufe = std::atoi(argv[i + 1]);
        else if (k == "--sekunden")
            o.sekunden = std::atof(argv[i + 1]);
        else if (k == "--breite")
            o.breite = std::atoi(argv[i + 1]);
        else if (k == "--hoehe")
            o.hoehe = std::atoi(argv[i + 1]);
        else if (k == "--bis-kapitel")
            o.bis_kapitel = std::atoi(argv[i + 1]);
        else if (k == "--saat")
            o.saat = std::strtoull(argv[i + 1], nullptr, 10);
    }
    return o;
}

// A "Name:  n kB" field of /proc/self/status.
long status_kb(const char* feld) {
    std::ifstream f("/proc/self/status");
    std::string zeile;
    const size_t n = std::strlen(feld);
    while (std::getline(f, zeile))
        if (zeile.compare(0, n, feld) == 0 && zeile.size() > n && zeile[n] == ':')
            return std::atol(zeile.c_str() + n + 1);
    return 0;
}

long rss_kb() { return status_kb("VmRSS"); }

// With VESK_SOAK_SPEICHER set, a line every 30 s of game time and at each won fight: RSS beside
// the C heap's own figures, to tell memory our objects hold from memory freed but kept by the
// allocator and from the rest (the GL driver's JIT code, mapped files).
void speicher_melden(int bild, double spielzeit, const char* anlass, int siege, int kapitel,
                     const engine::idle_memory& heap) {
    const struct mallinfo2 m = mallinfo2();
    const long in_use = long((m.uordblks + m.hblkhd) / 1024), frei = long(m.fordblks / 1024);
    const long rss = rss_kb();
    std::printf(
        "speicher: frame=%d game_s=%.0f why=%s fights_won=%d chapters_done=%d rss_kb=%ld heap_in_use_kb=%ld "
        "heap_free_kb=%ld heap_mmap_kb=%ld rss_anon_kb=%ld rss_file_kb=%ld trims=%d last_trim_ms=%.2f\n",
        bild, spielzeit, anlass, siege, kapitel, rss, in_use, frei, long(m.hblkhd / 1024), status_kb("RssAnon"),
        status_kb("RssFile"), heap.trims(), heap.last_trim_ms());
    std::fflush(stdout);
}

// The saves as the last session left them: each file absent or whole, nothing kept aside.
struct stand {
    bool ok = true;
    int liga = 0;  // 0: no career file yet
    int64_t credits = 0;
    std::string grund;
};

stand saves_pruefen() {
    stand s;
    const auto ordner = engine::user_data::folder();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(ordner, ec))
        if (e.path().filename().string().find(".kaputt") != std::string::npos) {
            s.ok = false;
            s.grund += "kept_aside:" + e.path().filename().string() + ";";
        }
    const auto akte = engine::read_whole_file(ordner / spiel::karriere::DATEI);
    if (akte.status == engine::read_status::ok) {
        const auto j = nlohmann::json::parse(akte.text, nullptr, false);
        if (!j.is_object() || !j.contains("liga") || !j["liga"].is_number_integer()) {
            s.ok = false;
            s.grund += "karriere_broken;";
        } else {
            s.liga = j["liga"].get<int>();
            s.credits = j.value("credits", int64_t{0});
        }
    } else if (akte.status == engine::read_status::failed) {
        s.ok = false;
        s.grund += "karriere_unreadable;";
    }
    const auto cfg = engine::read_whole_file(ordner / spiel::einstellungen::DATEI);
    if (cfg.status == engine::read_status::ok) {
        engine::config_file c;
        if (!c.parse(cfg.text)) {
            s.ok = false;
            s.grund += "settings_broken;";
        }
    } else if (cfg.status == engine::read_status::failed) {
        s.ok = false;
        s.grund += "settings_unreadable;";
    }
    return s;
}

bool endlich(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every body's position and velocity; each body seen with a NaN counts once.
void nan_suchen(engine::node* n, std::unordered_set<uint64_t>& gesehen) {
    if (const auto* k = n->as_node_3d()) {
        bool schlecht = !endlich(k->global_position());
        if (auto* b = dynamic_cast<const engine::character_body*>(k)) schlecht = schlecht || !endlich(b->velocity());
        if (schlecht && gesehen.insert(n->id()).second) std::fprintf(stderr, "soak: NaN at %s\n", n->name().c_str());
    }
    for (size_t i = 0; i < n->child_count(); ++i) nan_suchen(n->child(i), gesehen);
}

// Frames from this long on get a line of their own.
constexpr double LANG_MS = 250.0;

double quantil(std::vector<float> v, double q) {
    if (v.empty()) return 0;
    const size_t i = std::min(v.size() - 1, size_t(q * double(v.size())));
    std::nth_element(v.begin(), v.begin() + long(i), v.end());
    return v[i];
}

}  // namespace

int main(int argc, char** argv) {
    const optionen o = lesen(argc, argv);
    const stand vorher = saves_pruefen();
    engine::save_folder_lock::claim(engine::user_data::folder());
    // The level as a player set it in an earlier run.
    spiel::grafik::stufe_speichern(o.stufe);

    engine::application app;
    app.on_build = [&app](engine::scene_tree& tree) {
        tree.set_service<engine::main_loop>(&app.loop());
        auto bauen = [](engine::node* root) { spiel::haupt_szene_bauen(root); };
        tree.set_scene_builder(bauen);
        bauen(tree.root());
    };
    spiel_bot bot(app.input(), o.saat);
    const int erwartet = vorher.liga > 0 ? vorher.liga : 1;
    // Where it was saved: the chapter the start page offers and her story line names, and the
    // balance on the HUD at the first look, as the file holds them.
    auto wo_gespeichert_pruefen = [&] {
        return (bot.kapitel_beim_start() <= 0 || bot.kapitel_beim_start() == erwartet) &&
               (bot.kapitel_erster_blick() <= 0 || bot.kapitel_erster_blick() == erwartet) &&
               (vorher.liga == 0 || bot.credits_erster_blick() < 0 || bot.credits_erster_blick() == vorher.credits);
    };
    // Two early lines, so a session killed later still tells what its start found.
    std::printf("anfang: saves_before=%s liga_file=%d credits_file=%lld %s\n", vorher.ok ? "ok" : "bad", vorher.liga,
                static_cast<long long>(vorher.credits), vorher.grund.empty() ? "" : ("why=" + vorher.grund).c_str());
    std::fflush(stdout);
    bool blick_gemeldet = false;
    std::vector<float> bild_ms;
    bild_ms.reserve(size_t(o.sekunden * 200));
    std::unordered_set<uint64_t> nan_koerper;
    const double schritt = 1.0 / 60.0;
    double spielzeit = 0;
    long rss_warm = 0, rss_sieg = 0;
    int64_t credits_ende = -1;
    bool kapitel_erreicht = false;
    const bool speicher_spur = std::getenv("VESK_SOAK_SPEICHER") != nullptr;
    const auto beginn = std::chrono::steady_clock::now();
    // Loading ends when the loading picture starts to fade; the worst frame after it is the
    // largest hitch of play (the first sight of a model the warm-up missed shows here).
    bool geladen = false;
    float schlimmstes_ms = 0;
    // A long frame of play says what ran in it: a heap trim, a wait for the save thread, shader
    // programs built or pictures uploaded at first sight, or none of these (the frame's own work).
    // Each is counted since the last poll.
    int lange = 0, trims_vorher = 0;
    double warten_vorher = 0;
    size_t programme_vorher = 0;
    uint64_t bilder_vorher = 0;
    app.on_poll = [&] {
        auto& tree = app.tree();
        const int f = app.frames();
        if (f > 0) bild_ms.push_back(float(app.last_frame_ms()));
        if (geladen && f > 0) schlimmstes_ms = std::max(schlimmstes_ms, float(app.last_frame_ms()));
        const int trims = app.idle_heap().trims();
        const double warten = engine::save_writer::shared().waited_ms();
        const size_t programme = app.scene_renderer() ? app.scene_renderer()->program_count() : 0;
        const uint64_t bilder = engine::texture::whole_uploads();
        if (geladen && f > 0 && app.last_frame_ms() >= LANG_MS && lange < 40) {
            ++lange;
            // mono_s: the monotonic clock, to find the frame among a profiler's samples.
            const auto jetzt = std::chrono::steady_clock::now();
            std::printf(
                "lang: frame=%d game_s=%.0f wall_s=%.1f mono_s=%.3f ms=%.0f trim_ms=%.1f save_wait_ms=%.0f "
                "new_programs=%zu uploads=%llu fights_won=%d chapters_done=%d\n",
                f - 1, spielzeit, std::chrono::duration<double>(jetzt - beginn).count(),
                std::chrono::duration<double>(jetzt.time_since_epoch()).count(), app.last_frame_ms(),
                trims != trims_vorher ? app.idle_heap().last_trim_ms() : 0.0, warten - warten_vorher,
                programme - programme_vorher, static_cast<unsigned long long>(bilder - bilder_vorher),
                bot.gezaehlt().siege, bot.gezaehlt().kapitel_geschafft);
            std::fflush(stdout);
        }
        trims_vorher = trims;
        warten_vorher = warten;
        programme_vorher = programme;
        bilder_vorher = bilder;
        if (!geladen && f > 1) {
            auto* m = tree.root()->get_node_as<spiel::menue>(spiel::knoten::MENUE);
            if (m && !m->ladebild()) {
                geladen = true;
                std::printf(
                    "geladen: frame=%d wall_ms=%.0f\n", f,
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - beginn).count());
                std::fflush(stdout);
            }
        }
        if (f == 1) bot.set_dichte(float(app.win().drawable_width()) / float(std::max(app.win().width(), 1)));
        // Warmed up: the city and its shaders at frame 600; better, once the session has won a
        // fight, its people, courtyard, scenes and result card have all been made once.
        if (f == 600) rss_warm = rss_kb();
        if (!rss_sieg && bot.gezaehlt().siege > 0) rss_sieg = rss_kb();
        if (f % 30 == 0) nan_suchen(tree.root(), nan_koerper);
        const int siege_vorher = bot.gezaehlt().siege;
        bot.takt(tree, spielzeit);
        if (speicher_spur && (f % 1800 == 0 || bot.gezaehlt().siege != siege_vorher))
            speicher_melden(f, spielzeit, f % 1800 == 0 ? "tick" : "won", bot.gezaehlt().siege,
                            bot.gezaehlt().kapitel_geschafft, app.idle_heap());
        if (!blick_gemeldet && bot.kapitel_erster_blick() >= 0) {
            blick_gemeldet = true;
            std::printf("blick: chapter_shown=%d chapter_seen=%d credits_seen=%lld resumed_ok=%s\n",
                        bot.kapitel_beim_start(), bot.kapitel_erster_blick(),
                        static_cast<long long>(bot.credits_erster_blick()), wo_gespeichert_pruefen() ? "yes" : "no");
            std::fflush(stdout);
        }
        spielzeit += schritt;
        const double wand = std::chrono::duration<double>(std::chrono::steady_clock::now() - beginn).count();
        if (o.bis_kapitel > 0 && f % 60 == 0 && saves_pruefen().liga >= o.bis_kapitel) kapitel_erreicht = true;
        if (wand >= o.sekunden || kapitel_erreicht) {
            credits_ende = spiel_bot::credits_gezeigt(tree);
            bot.loslassen();
            app.quit();
        }
    };
    engine::application_options ao;
    ao.window.width = o.breite;
    ao.window.height = o.hoehe;
    ao.window.vsync = false;
    ao.fixed_frame = schritt;
    const int rc = app.run(ao);
    const long rss_ende = rss_kb();
    engine::save_writer::shared().flush();
    if (rss_sieg) rss_warm = rss_sieg;
    if (!rss_warm) rss_warm = rss_ende;

    const auto& z = bot.gezaehlt();
    const bool wo_gespeichert = wo_gespeichert_pruefen();
    std::printf(
        "sitzung: rc=%d frames=%d game_s=%.0f nan=%zu stuck=%d rss_warm_kb=%ld rss_end_kb=%ld "
        "p50_ms=%.1f p99_ms=%.1f worst_ms=%.0f saves_before=%s liga_file=%d credits_file=%lld chapter_shown=%d "
        "chapter_seen=%d credits_seen=%lld resumed_ok=%s credits_shown=%lld starts=%d fights=%d combos=%d blocks=%d "
        "counters=%d grabs=%d throws=%d "
        "fights_won=%d knockouts=%d car_entries=%d pauses=%d language=%d chapters_done=%d foot_m=%.0f car_m=%.0f %s\n",
        rc, app.frames(), spielzeit, nan_koerper.size(), z.festgesteckt, rss_warm, rss_ende, quantil(bild_ms, 0.5),
        quantil(bild_ms, 0.99), schlimmstes_ms, vorher.ok ? "ok" : "bad", vorher.liga,
        static_cast<long long>(vorher.credits), bot.kapitel_beim_start(), bot.kapitel_erster_blick(),
        static_cast<long long>(bot.credits_erster_blick()), wo_gespeichert ? "yes" : "no",
        static_cast<long long>(credits_ende), z.starts, z.kaempfe, z.kombos, z.bloecke, z.konter, z.griffe, z.wuerfe,
        z.siege, z.niederlagen, z.einstiege, z.pausen, z.sprachwechsel, z.kapitel_geschafft, z.strecke_fuss,
        z.strecke_auto, vorher.grund.empty() ? "" : ("why=" + vorher.grund).c_str());
    std::fflush(stdout);
    if (rc == 0 && o.bis_kapitel > 0 && !kapitel_erreicht) {
        std::fprintf(stderr, "soak: chapter %d not reached in %.0f s\n", o.bis_kapitel, o.sekunden);
        return 3;
    }
    return rc;
}

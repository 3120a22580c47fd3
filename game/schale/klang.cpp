/*
 * Fills the sound buffers once per run, then plays them through a ring of voices and a few looping
 * or positioned players, beside two streamed music tracks. ready builds the buffers and the bus
 * first because the players take both. Each frame process mixes the music and fires the ambient
 * sounds; only with a heroine present does it go on to helicopter, reverb, fire and rain, all
 * driven by lage. The buffers are shared by all instances, while voices, timers and players belong
 * to each one.
 */
#include "game/schale/klang.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/audio_buffer.hpp"
#include "engine/audio/audio_player.hpp"
#include "engine/audio/audio_player_3d.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/platform/os.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/schale/grafik.hpp"
#include "game/schale/klang_synthese.hpp"

namespace spiel {

namespace {

bool enthaelt_ohne_gross(std::string_view text, std::string_view was) {
    // Taking unsigned char matters: std::tolower is undefined for negative values, which a
    // non-ASCII byte in a plain char can be.
    auto klein = [](unsigned char c) { return char(std::tolower(c)); };
    return std::search(text.begin(), text.end(), was.begin(), was.end(),
                       [&](char a, char b) { return klein(a) == klein(b); }) != text.end();
}

bool endet_mit(std::string_view s, std::string_view e) {
    // The tail is as long as e, so containing it means being equal to it, apart from case.
    return s.size() >= e.size() && enthaelt_ohne_gross(s.substr(s.size() - e.size()), e);
}

// A modulo that is never negative, for positions west or north of the grid's origin.
float mod_pos(float a, float m) {
    // std::fmod keeps the sign of a: -30 with m = 80 gives -30, which becomes 50.
    float r = std::fmod(a, m);
    return r < 0.f ? r + m : r;
}

}  // namespace

klang::klang(std::string name) : engine::node(std::move(name)) {}

engine::mixer* klang::mix() const { return tree() ? tree()->service<engine::mixer>() : nullptr; }

void klang::bauen() {
    if (!speicher.empty()) return;
    for (auto& k : klang_synthese::alle_bauen())
        speicher[k.name] = engine::audio_buffer::from_pcm16_mono(k.proben, klang_synthese::RATE, k.schleife);
}

void klang::suchen() {
    if (gesucht) return;
    // Set before the search, so a run without any hits does not search again.
    gesucht = true;
    std::vector<std::string> dateien;
    for (auto& name : engine::asset_lookup::list("", true))
        if (endet_mit(name, ".ogg") || endet_mit(name, ".wav")) dateien.push_back(name);
    std::string gefunden;
    for (const auto& zeile : MUSTER) {
        for (auto muster : zeile.muster) {
            // Unused pattern slots are empty and end the row; an empty pattern would match every
            // file.
            if (muster.empty()) break;
            std::vector<puffer> liste;
            for (const auto& d : dateien) {
                std::string_view eigen = d;
                if (auto s = eigen.rfind('/'); s != std::string_view::npos) eigen = eigen.substr(s + 1);
                // Compares the bare file name, so a folder's name cannot cause a hit.
                if (!enthaelt_ohne_gross(eigen, muster)) continue;
                if (auto pfad = engine::asset_lookup::find(d))
                    if (auto b = engine::audio_buffer::load_file(pfad->string())) liste.push_back(std::move(b));
            }
            // Matching files that all failed to load count as no hit, and the row's next pattern
            // gets its turn.
            if (liste.empty()) continue;
            echt[std::string(zeile.name)] = std::move(liste);
            gefunden += gefunden.empty() ? "" : ", ";
            gefunden += zeile.name;
            break;
        }
    }
    engine::log_info("VESK 3417 – echte Klänge gefunden für: " + gefunden);
}

void klang::bus_einrichten() {
    auto* m = mix();
    if (!m) return;
    bus_ = m->bus_index(BUS);
    // The bus may already exist in the mixer; then no second reverb is added and the wet level
    // carries on from its present value.
    if (bus_ < 0) {
        bus_ = m->add_bus(BUS);
        // Phone browsers get no reverb: it is the costliest thing the mixer does.
        if (bus_ >= 0 && !(engine::os::is_web() && grafik::handy()))
            m->add_reverb(bus_, {.room_size = 0.55f, .damping = 0.6f, .wet = 0.f, .dry = 1.f, .spread = 0.8f});
    }
    hall_ = bus_ >= 0 && m->bus_effect_count(bus_) > 0;
    if (hall_) hall_nass = m->reverb_of(bus_, 0)->wet;
}

void klang::ready() {
    bauen();
    suchen();
    bus_einrichten();

    auto* wind = make_child<engine::audio_player>("Wind");
    wind->set_buffer(speicher["wind"]);
    wind->set_volume_db(-20.f);
    wind->play();

    feuer_ton_ = make_child<engine::audio_player_3d>("Feuer");
    feuer_ton_->set_buffer(speicher["knistern"]);
    feuer_ton_->set_volume_db(-6.f);
    feuer_ton_->set_unit_size(3.f);
    feuer_ton_->set_max_distance(22.f);
    feuer_ton_->set_bus(BUS);

    tropf_ton_ = make_child<engine::audio_player>("Tropfen");
    tropf_ton_->set_buffer(speicher["tropfen"]);
    // Silent until atmosphaere sets a level from the rain.
    tropf_ton_->set_volume_db(-80.f);

    // The music keeps playing through the pause; everything else here pauses with the game.
    auto musik_spieler = [this](const char* name, const char* datei, float db) -> engine::audio_player* {
        auto pfad = engine::asset_lookup::find(datei);
        if (!pfad) return nullptr;
        auto* p = make_child<engine::audio_player>(name);
        p->set_process_mode(engine::process_mode::always);
        // A track that cannot be opened leaves a null pointer; musik_mischen then does nothing, as
        // it needs both tracks.
        if (!p->set_stream_file(pfad->string(), true)) {
            p->queue_free();
            return nullptr;
        }
        p->set_volume_db(db);
        return p;
    };
    musik_ = musik_spieler("Musik", MUSIK_STADT, -15.f);
    kampf_musik_ = musik_spieler("KampfMusik", MUSIK_KAMPF, -60.f);
    if (musik_ && musik_an()) musik_->play();
}

void klang::spiele(std::string_view name, float laut_db, float tonhoehe) {
    // Emitted before the mixer is looked up, so listeners hear of the request even where nothing
    // can play.
    gespielt.emit(name, laut_db, tonhoehe);
    auto* m = mix();
    if (!m) return;
    const int n = naechster_;
    naechster_ = (naechster_ + 1) % STIMMEN;
    if (stimmen_[n]) m->stop(stimmen_[n]);
    // Cleared because the method may return below without a new voice; an old id must not be
    // stopped again later.
    stimmen_[n] = 0;

    puffer b;
    const std::string schluessel(name);
    // Found files come first, picked at random among the hits, then the built sound, then
    // "treffer" for an unknown name.
    if (auto e = echt.find(schluessel); e != echt.end() && !e->second.empty())
        b = e->second[zufall_.bounded(uint32_t(e->second.size()))];
    else if (auto s = speicher.find(schluessel); s != speicher.end())
        b = s->second;
    else if (auto t = speicher.find("treffer"); t != speicher.end())
        b = t->second;
    if (!b) return;

    const float zeitlupe = tree() && tree()->time_scale() < 0.6 ? 0.72f : 1.f;
    // In slow motion a pitch of 1 ends up between about 0.68 and 0.76.
    const float hoehe = tonhoehe * zeitlupe * zufall(0.94f, 1.06f);
    stimmen_[n] = m->play(b, {.volume_db = laut_db, .pitch = hoehe, .bus = std::max(bus_, 0)});
}

bool klang::musik_an() { return einstellungen::musik_an(); }

void klang::musik_speichern(bool an) { einstellungen::speichern("ton", "musik", an); }

void klang::musik_setzen(bool an) {
    musik_speichern(an);
    if (!musik_) return;
    // The fight track is not started here; musik_mischen brings it back on a later frame if the
    // fight share is above 0.01.
    if (an) {
        if (!musik_->is_playing()) musik_->play();
    } else {
        musik_->stop();
        if (kampf_musik_) kampf_musik_->stop();
    }
}

float klang::hall_ziel(const glm::vec3& p, bool in_stadt) {
    if (!in_stadt) return 0.18f;
    // Distance to the nearest multiple of 80, from 0 to 40; under 32 counts as inside the block on
    // that axis. For x = 36, z = 0 only z is inside, giving 0.14; at x = 36, z = 36 neither is,
    // giving 0.08.
    const float qx = std::fabs(mod_pos(p.x + 40.f, 80.f) - 40.f);
    const float qz = std::fabs(mod_pos(p.z + 40.f, 80.f) - 40.f);
    const int innen = int(qx < 32.f) + int(qz < 32.f);
    return innen == 2 ? 0.28f : innen == 1 ? 0.14f : 0.08f;
}

// The floor of 0.001 keeps log10 away from zero. A full share gives -13.5 dB, half about -19.5 dB,
// none -73.5 dB.
float klang::kampf_musik_db(float anteil) { return 20.f * std::log10(std::max(anteil, 0.001f)) - 15.f + 1.5f; }

float klang::stadt_musik_db(float anteil) { return 20.f * std::log10(std::max(1.f - anteil, 0.001f)) - 15.f; }

void klang::process(double dt_d) {
    const float dt = float(dt_d);
    musik_mischen(dt);
    umgebung(dt);
    if (!lage.heldin) return;
    atmosphaere(dt);
}

void klang::musik_mischen(float dt) {
    if (!musik_ || !kampf_musik_) return;
    // The share rises to 1 in 1.2 seconds and falls back in 3. It is tracked even with the music
    // off, so switching on in mid-fight starts at the right mix.
    kampf_anteil = lage.kaempft ? std::min(1.f, kampf_anteil + dt / 1.2f) : std::max(0.f, kampf_anteil - dt / 3.f);
    if (!musik_an()) return;
    if (kampf_anteil > 0.01f && !kampf_musik_->is_playing())
        kampf_musik_->play();
    else if (kampf_anteil <= 0.01f && kampf_musik_->is_playing())
        kampf_musik_->stop();
    kampf_musik_->set_volume_db(kampf_musik_db(kampf_anteil));
    musik_->set_volume_db(stadt_musik_db(kampf_anteil));
}

void klang::umgebung(float dt) {
    vogel_zeit_ -= dt;
    if (vogel_zeit_ > 0.f) return;
    if (lage.in_stadt) {
        vogel_zeit_ = zufall(6.f, 16.f);
        // One roll picks the sound: 45 % horn, 25 % siren, 30 % barking.
        const float wurf = zufall_.randf();
        if (wurf < 0.45f)
            spiele("hupe", -22.f, zufall(0.85f, 1.15f));
        else if (wurf < 0.7f)
            spiele("sirene", -28.f, zufall(0.9f, 1.05f));
        else
            spiele("bellen", -24.f, zufall(0.85f, 1.2f));
    } else {
        vogel_zeit_ = zufall(4.f, 10.f);
        spiele("vogel", -16.f, zufall(0.85f, 1.25f));
    }
}

void klang::atmosphaere(float dt) {
    heli_warte_ -= dt;
    atmo_takt_ -= dt;
    // The wait also runs down outside the city, so an overdue helicopter is heard as soon as
    // in_stadt turns true.
    if (heli_warte_ <= 0.f && lage.in_stadt) {
        spiele("hubschrauber", -16.f, zufall(0.9f, 1.1f));
        heli_warte_ = zufall(90.f, 200.f);
    }
    if (atmo_takt_ > 0.f) return;
    atmo_takt_ = 0.5f;

    if (hall_) {
        // Each half second closes 30 % of the gap: from 0 towards 0.28 it goes 0.084, then about
        // 0.143.
        hall_nass += (hall_ziel(lage.position, lage.in_stadt) - hall_nass) * 0.3f;
        if (auto* m = mix()) {
            // Copies the present parameters so that only the wet level changes.
            engine::reverb_params p = *m->reverb_of(bus_, 0);
            p.wet = hall_nass;
            m->set_reverb(bus_, 0, p);
        }
    }

    if (lage.feuer) {
        // Moved before play, so the crackle does not start at an old place.
        feuer_ton_->set_position(lage.feuer_lage + glm::vec3(0.f, 1.f, 0.f));
        if (!feuer_ton_->is_playing()) feuer_ton_->play();
    } else if (feuer_ton_->is_playing()) {
        feuer_ton_->stop();
    }

    if (lage.regen > 0.05f) {
        // The threshold above keeps log10 away from zero; full rain gives -18 dB, a strength of
        // 0.1 gives -38 dB.
        tropf_ton_->set_volume_db(20.f * std::log10(lage.regen) - 18.f);
        if (!tropf_ton_->is_playing()) tropf_ton_->play();
    } else if (tropf_ton_->is_playing()) {
        tropf_ton_->stop();
    }
}

}  // namespace spiel

/*
 * Runs the city's one build and its upkeep per frame. The build goes from the block plan through
 * houses, lamps, street details and courtyards to cars, litter and wrecks, filling member lists
 * and gathering batches in stapel, which become nodes near the end. Steps share stroeme.zufall and
 * read lists left by earlier ones, so their order decides the layout: parked cars, for instance,
 * need the furniture boxes. The finished lists are then digested and the remaining services start.
 * Afterwards a small table of steps moves the wall collision along with the heroine and animates
 * lamp and fire light.
 */
#include "game/welt/stadt.hpp"

#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/model_importer.hpp"
#include "engine/core/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/web_bridge.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/multimesh_instance.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "game/figur/anim_lod.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/schale/grafik.hpp"
#include "game/welt/boden.hpp"
#include "game/welt/bodendreck.hpp"
#include "game/welt/muell.hpp"
#include "game/welt/pruefsumme.hpp"
#include "game/welt/stadtplan.hpp"
#include "game/welt/wrack_bau.hpp"

namespace spiel {

stadt::stadt(welt_fabriken fabriken) : engine::node_3d("Stadt"), fabriken_(std::move(fabriken)) {}

const std::vector<stadt::takt_schritt>& stadt::takt() {
    static const std::vector<takt_schritt> t = {
        {"wand", &stadt::wand_schritt},
        {"lampen", &stadt::flacker_schritt},
        {"feuer", &stadt::feuer_schritt},
    };
    return t;
}

// Leaving the tree and entering it again keeps the first city; without the flag a second one would
// be built on top of it.
void stadt::enter_tree() {
    if (gebaut_) return;
    gebaut_ = true;
    bauen();
}

void stadt::bauen() {
    // The animation level of detail first: the build registers spectators with it.
    dienst_machen(WELT_DIENSTE[0]);
    stroeme.saeen();

    boden_stoff_ = boden::stoff();
    shader_materialien->hinzufuegen(boden_stoff_);
    add_child(boden::knoten(boden_stoff_));

    // The blocks, in build order: each block's own buildings, then its lamp points.
    for (const auto& b : stadtplan::bloecke()) {
        // Both builders get haeuser to append to, but only harbour blocks also get the container
        // lists and the wall records. The walls of everything in haeuser are recorded later, in
        // haeuser_zeichnen, once the list is complete.
        if (b.art == block_art::hafen)
            hafen_bau::block_bauen(b, stroeme.zufall, haeuser, container_listen, wand_bloecke);
        else
            haeuser_bau::block_bauen(b, stroeme.zufall, haeuser);
        laternen::punkte_setzen(b.mitte, lampen);
    }
    haeuser_zeichnen();
    hafen_bau::container_zeichnen(container_listen, stapel);
    flut_orte = hafen_bau::flut_orte();
    hafen_bau::kai_stapel(flut_orte, *shader_materialien, stapel);
    add_child(hafen_bau::kai_knoten());
    laternen_zeichnen();
    strassen_deko();
    hologramme_setzen();
    // The shimmer needs the fire lights where the courtyards' fittings leave them: at the end of the frame.
    const int stufe = grafik::stufe_laden();
    // At this point feuer is still empty, as hoefe_einrichten fills it on the next line. The
    // lambda reads the member only when it runs, while the graphics level is fixed now.
    call_deferred([this, stufe] { hof_bau::hitze_flimmern(*this, feuer, stufe); });
    hoefe_einrichten();
    autos_parken();
    const auto teile = muell::verteilen(stroeme.zufall);
    muell::zeichnen(teile, stapel);
    wracks_abstellen();

    // The builders' batches, handed over as nodes once all are made.
    for (const auto& s : stapel) add_child(s.als_knoten());

    // Taken before the remaining services start, so nothing they do to the lists or streams can
    // enter the digest.
    pruefsumme_ = pruefsumme_berechnen();
    engine::web_bridge::set_status("stadt", pruefsumme_);

    // Starts at 1 because entry 0 was already made at the top of the build.
    for (size_t i = 1; i < WELT_DIENSTE.size(); ++i) dienst_machen(WELT_DIENSTE[i]);
}

// Dirt and furniture draw from streams of their own, so a change in their number of draws does not
// itself shift the main stream. The furniture boxes also go into wand_bloecke, which gives them
// collision through the same streaming as the house walls.
void stadt::strassen_deko() {
    bodendreck::zeichnen(bodendreck::setzen(stroeme.dreck, grafik::handy(), bodendreck::bild_da), stapel);
    moebel = strassen_moebel::setzen(stroeme.moebel);
    for (const auto& m : moebel) wand_bloecke.aufzeichnen(m.box.groesse, m.box.mitte);
    strassen_moebel::zeichnen(moebel, stapel);
}

// The hooks must be set before einrichten runs, since it does the work. The fire lights and
// spectators are moved out afterwards because the builder ends with this function.
void stadt::hoefe_einrichten() {
    hof_bau h{*this, stroeme.zufall, *shader_materialien};
    h.hat_figur = hat_figur;
    h.melden = [this](engine::animation_player* ap, engine::node_3d* figur) { anim_lod::melden(tree(), ap, figur); };
    h.einrichten();
    feuer = std::move(h.feuer);
    zuschauer = std::move(h.zuschauer);
}

// The plan is made and kept in geparkt even when there is no factory, so the main stream advances
// the same way with or without car nodes. A factory may return null for a car, which then stays in
// the plan only.
void stadt::autos_parken() {
    std::vector<wand_box> boxen;
    for (const auto& m : moebel) boxen.push_back(m.box);
    geparkt = park_plan::autos_parken(stroeme.zufall, hat_auto, boxen);
    if (!auto_fabrik) return;
    for (const auto& a : geparkt)
        if (auto n = auto_fabrik(a)) add_child(std::move(n));
}

// The planner calls back for each wreck, and the body builder takes the same random stream inside
// that call, so planning and building share one sequence. Prototypes are cached by model name for
// this pass: two wrecks of one model load its file once. A wreck whose model is not found or not
// loaded stays in wracks but gets no body.
void stadt::wracks_abstellen() {
    std::vector<wand_box> boxen;
    for (const auto& m : moebel) boxen.push_back(m.box);
    std::map<std::string, std::shared_ptr<engine::model_prototype>> modelle;
    park_plan::wracks_abstellen(stroeme.zufall, hat_auto, boxen, [&](const wrack_ort& w) {
        wracks.push_back(w);
        auto& proto = modelle[w.modell];
        if (!proto)
            if (auto pfad = engine::asset_lookup::find("fahrzeuge/" + w.modell))
                proto = engine::model_importer::load(pfad->string());
        if (proto) add_child(wrack_bau::bauen(*proto, w.modell, w.ort, w.gier, stroeme.zufall));
    });
}

// The flicker draws from the global generator, not from stroeme, so running frames leave the
// seeded streams alone. A light that has since been removed gives null and is skipped.
void stadt::feuer_schritt(double) {
    const double ms = double(engine::clock::ms_since_start());
    for (const auto& r : feuer)
        if (auto* l = r.get())
            l->set_energy(hof_bau::feuer_energie(ms, l->global_position().x, engine::global_random().randf()));
}

void stadt::haeuser_zeichnen() {
    std::vector<engine::instance_data> instanzen;
    instanzen.reserve(haeuser.size());
    for (const auto& h : haeuser) {
        // Each house takes one draw from the main stream, in list order; reordering haeuser or
        // adding a draw here would shift all that is placed from this stream afterwards, beginning
        // with the water tanks.
        instanzen.push_back(haeuser_bau::instanz(h, stroeme.zufall.randf()));
        wand_bloecke.aufzeichnen(h.groesse, h.mitte);
    }
    auto stoff = haeuser_bau::fassade(grafik::stufe_laden());
    shader_materialien->hinzufuegen(stoff);
    // A batch per row, so a row behind the street's front rows is left out on its own (the
    // courtyard side of a block's far row faces the camera).
    block_stapel_auftrag a{.familie = "Haeuser",
                           .gitter = engine::primitives::box(glm::vec3(1.f)),
                           .stoff = stoff,
                           .sicht = 420.f,
                           .schatten = true,
                           .deckt = true,
                           .je_seite = true};
    for (auto& s : block_stapel::bilden(a, instanzen)) stapel.push_back(std::move(s));
    wassertanks_setzen();
}

void stadt::wassertanks_setzen() {
    const auto punkte = haeuser_bau::tanks(haeuser, stroeme.zufall);
    for (auto& s : haeuser_bau::tank_stapel(punkte)) stapel.push_back(std::move(s));
}

void stadt::hologramme_setzen() {
    const auto bilder = haeuser_bau::hologramme(haeuser, stroeme.hologramme);
    if (bilder.empty()) return;
    auto s = haeuser_bau::hologramm_stapel(bilder);
    // The cast is unchecked, so hologramm_stapel has to put a shader_material into its order. It
    // must also come before the batch is moved into stapel.
    shader_materialien->hinzufuegen(std::static_pointer_cast<engine::shader_material>(s.auftrag.stoff));
    stapel.push_back(std::move(s));
}

void stadt::laternen_zeichnen() {
    lampen_mat = laternen::kopf_stoff();
    // A copy, not a second pointer, so that dimming the flickering heads leaves the steadily lit
    // ones alone.
    flacker_mat = std::make_shared<engine::standard_material>(*lampen_mat);
    laternen l = laternen::sortieren(lampen);
    l.zeichnen(lampen_mat, flacker_mat, *shader_materialien, stapel);
    // The three lists are moved out only after drawing, which still needs them in l.
    lampen = std::move(l.an);
    lampen_kaputt = std::move(l.kaputt);
    lampen_flacker = std::move(l.flacker);
}

void stadt::flacker_schritt(double) {
    if (!lampen_mat || !flacker_mat) return;
    const double t = double(engine::clock::ms_since_start()) * 0.001;
    flacker_mat->emission_energy = lampen_mat->emission_energy * (laternen::flacker_an(t) ? 1.f : 0.05f);
}

// A service with no factory, an empty one or one that returns null is left out silently, so
// positions in dienste_ need not match those in WELT_DIENSTE. An empty name in the table keeps the
// name the node came with.
void stadt::dienst_machen(const welt_dienst& d) {
    auto it = fabriken_.find(d.skript);
    if (it == fabriken_.end() || !it->second) return;
    auto n = it->second();
    if (!n) return;
    if (*d.name) n->set_name(d.name);
    // Added at once, so its own start-up runs before the next service is made.
    dienste_.emplace_back(add_child(std::move(n)));
}

void stadt::einfach_setzen(bool an) { shader_materialien->setzen(material_liste::EINFACH, an); }

void stadt::process(double dt) {
    for (const auto& s : takt())
        if (s.schritt) (this->*s.schritt)(dt);
}

// The countdown starts at zero, so the first frame already makes a pass. It is reset to the full
// interval rather than carried over, so a frame of one second causes one pass, not four.
void stadt::wand_schritt(double dt) {
    wand_takt -= dt;
    if (wand_takt > 0.0) return;
    wand_takt = WAND_TAKT;
    wand_durchgang();
}

// Without a heroine in the tree the existing bodies stay as they are. Otherwise wand_bloecke fills
// neu_ and weg_ with block numbers to add and remove, and wand_koerper keeps one body per block.
void stadt::wand_durchgang() {
    auto* sie = tree() ? tree()->first_in_group(gruppe::SPIELER) : nullptr;
    auto* ort = sie ? sie->as_node_3d() : nullptr;
    if (!ort) return;
    const glm::vec3 p = ort->global_position();
    wand_bloecke.durchgang({p.x, p.z}, neu_, weg_);
    for (size_t i : weg_) {
        const auto& b = wand_bloecke.block(i);
        auto it = wand_koerper.find(b.index);
        if (it == wand_koerper.end()) continue;
        if (auto* k = it->second.get()) k->queue_free();
        // The entry goes at once although the body itself is only queued for removal, so the block
        // can get a new body later.
        wand_koerper.erase(it);
    }
    for (size_t i : neu_) {
        const auto& b = wand_bloecke.block(i);
        char name[48];
        std::snprintf(name, sizeof name, "Wand_%d_%d", b.index.x, b.index.z);
        auto k = std::make_unique<engine::static_body>(name);
        k->set_collision_layer(engine::LAYER_WORLD);
        for (const auto& w : b.boxen)
            k->add_shape(engine::shape::box(w.groesse * 0.5f), glm::translate(glm::mat4(1.f), w.mitte));
        wand_koerper[b.index] = engine::ref<engine::static_body>(add_child(std::move(k)));
    }
}

// Values are fed in a fixed order, and reordering them or adding a field changes the digest even
// for an identical city.
std::string stadt::pruefsumme_berechnen() const {
    spiel::pruefsumme p;
    for (const auto& b : stadtplan::bloecke()) {
        p.zahl(uint64_t(int64_t(b.index.x)));
        p.zahl(uint64_t(int64_t(b.index.z)));
        p.zahl(uint64_t(b.art));
        p.zahl(uint64_t(b.kapitel));
        p.zahl(b.zentrum);
    }
    // Stream states after the build reveal an extra or missing draw even when every placed object
    // came out the same.
    for (const engine::pcg32* s : {&stroeme.zufall, &stroeme.dreck, &stroeme.moebel, &stroeme.hologramme}) {
        p.zahl(s->state());
        p.zahl(s->increment());
    }
    p.laenge(boden::SEITE);
    p.zahl(boden::TEILUNG);
    p.laenge(boden::HOEHE);
    for (const char* u : {"raster", "block", "hat_texturen"}) {
        p.text(u);
        if (auto* v = boden_stoff_->get(u)) {
            if (auto* f = std::get_if<float>(v)) p.laenge(*f);
            if (auto* an = std::get_if<bool>(v)) p.zahl(*an);
        }
    }
    for (const auto& h : haeuser) {
        p.punkt(h.mitte);
        p.punkt(h.groesse);
        p.punkt(h.farbe);
        p.zahl(uint64_t(h.art));
    }
    for (const auto& s : stapel) {
        p.text(s.name);
        p.laenge(s.auftrag.sicht);
        p.laenge(s.auftrag.rand);
        p.zahl(s.auftrag.schatten);
        for (const auto& d : s.instanzen) {
            p.vier(d.row0);
            p.vier(d.row1);
            p.vier(d.row2);
            p.vier(d.color);
            p.vier(d.custom);
        }
    }
    for (const auto& b : wand_bloecke.bloecke()) {
        p.zahl(uint64_t(int64_t(b.index.x)));
        p.zahl(uint64_t(int64_t(b.index.z)));
        for (const auto& w : b.boxen) {
            p.punkt(w.groesse);
            p.punkt(w.mitte);
        }
    }
    for (const auto& l : container_listen) {
        p.zahl(l.size());
        for (const auto& c : l) {
            p.punkt(c.mitte);
            p.laenge(c.gier);
        }
    }
    for (const auto* l : {&lampen, &lampen_kaputt, &lampen_flacker, &flut_orte}) {
        p.zahl(l->size());
        for (const auto& q : *l) p.punkt(q);
    }
    for (const auto& a : geparkt) {
        p.text(a.modell);
        p.punkt(a.ort);
        p.laenge(a.gier);
        if (a.lack) p.vier(*a.lack);
    }
    for (const auto& w : wracks) {
        p.text(w.modell);
        p.punkt(w.ort);
        p.laenge(w.gier);
    }
    for (const auto& z : zuschauer) {
        p.text(z.modell);
        p.punkt(z.ort);
        p.laenge(z.start);
    }
    for (const engine::pcg32* s : {&stroeme.zufall, &stroeme.dreck, &stroeme.moebel}) p.zahl(s->state());
    for (const auto& m : *shader_materialien) p.text(m->name);
    return p.hex();
}

}  // namespace spiel

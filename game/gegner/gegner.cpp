// The enemy's body and scene: entering the world, figure and clips, labels, bars, the boss bar,
// the weapon and the warning sign. Its mind is in gegner_verhalten.cpp, its hits in
// gegner_treffer.cpp.
#include "game/gegner/gegner.hpp"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/anim/animation.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/anim/animation_player.hpp"
#include "engine/anim/bone_attachment.hpp"
#include "engine/anim/model_importer.hpp"
#include "engine/anim/model_prototype.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/platform/clock.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/label_3d.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_bar.hpp"
#include "game/figur/figur_look.hpp"
#include "game/figur/wunde.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/gemeinsam/winkel.hpp"
#include "game/kampf/gegner_regeln.hpp"
#include "game/kampf/heldin_ziel.hpp"

namespace spiel {

namespace {

constexpr const char* CLIP = "mixamo_com";
// Each name serves twice: as the file "figuren/<name>.fbx" and, for the default figure, as the
// library the clip is added under. Renaming one therefore also changes what bewegung() has to be
// asked for.
constexpr const char* CLIP_DATEIEN[] = {"hit", "tod", "run", "punch"};

std::shared_ptr<engine::standard_material> flach_material(glm::vec3 farbe) {
    auto m = std::make_shared<engine::standard_material>();
    m->albedo = glm::vec4(farbe, 1.f);
    m->unshaded = true;
    m->cast_shadows = false;
    return m;
}

// Takes the bytes from the top as red, green and blue and maps each to 0..1: 0xffc23c gives about
// (1.0, 0.76, 0.24).
glm::vec3 hex(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
            static_cast<float>(rgb & 0xff) / 255.f};
}

std::string klein(std::string s) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for letters outside ASCII.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// "figuren/<name>.fbx" unless the name already carries an ending.
std::string modell_pfad(const std::string& modell) {
    std::string p = modell.find('.') == std::string::npos ? modell + ".fbx" : modell;
    // The folder is put in front only when it is not there yet: "james" gives "figuren/james.fbx",
    // while "figuren/james.fbx" comes back unchanged.
    return p.rfind("figuren/", 0) == 0 ? p : "figuren/" + p;
}

}  // namespace

std::shared_ptr<engine::model_prototype> gegner::vorlage(const std::string& pfad, std::string* fehler) {
    // Weak: a model goes with the last holder (and with its window's context).
    static std::map<std::string, std::weak_ptr<engine::model_prototype>> geladen;
    // The first request for a path creates an empty entry. A missing file or a failed load leaves
    // it empty, so the next call tries again instead of remembering the failure.
    auto& eintrag = geladen[pfad];
    if (auto p = eintrag.lock()) return p;
    auto datei = engine::asset_lookup::find(pfad);
    if (!datei) {
        if (fehler) *fehler = pfad + " fehlt";
        return nullptr;
    }
    auto p = engine::model_importer::load(datei->string(), fehler);
    eintrag = p;
    return p;
}

// The result is complete but not yet in the world. The figure made here is the default one;
// ready() finds it again by name and may swap it for the model named in the spawn fields.
std::unique_ptr<gegner> gegner::machen(std::string name) {
    auto g = std::make_unique<gegner>(std::move(name));
    // Raised by half its height, so that the enemy's origin lies at the feet and a spawner can
    // place it by its ground point.
    g->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.32f, 1.8f))->set_position({0.f, 0.9f, 0.f});

    std::unique_ptr<engine::node_3d> f;
    if (engine::asset_lookup::exists("figuren/gegner.fbx")) {
        std::string fehler;
        if (auto proto = vorlage("figuren/gegner.fbx", &fehler))
            f = proto->instantiate();
        else
            engine::log_warn("Gegner: " + fehler);
    }
    if (!f) {
        // Without the model file a plain stand-in keeps the fight playable.
        f = std::make_unique<engine::node_3d>();
        auto* k = f->make_child<engine::mesh_instance>("Body");
        k->set_mesh(engine::primitives::capsule({.radius = 0.3f, .height = 1.75f}));
        auto m = std::make_shared<engine::standard_material>();
        m->albedo = {0.45f, 0.2f, 0.18f, 1.f};
        m->roughness = 0.8f;
        k->set_material_override(m);
        k->set_position({0.f, 0.875f, 0.f});
    }
    f->set_name(knoten::FIGUR);
    auto* fig = g->add_child(std::move(f));
    auto* ap = fig->find_child_of_type<engine::animation_player>(false);
    if (!ap) ap = fig->make_child<engine::animation_player>("AnimationPlayer");
    std::shared_ptr<engine::animation_library> idle;
    if (auto lib = figur_look::bibliothek("figuren/idle.fbx")) idle = figur_look::anpassen(fig, lib);
    if (!idle || idle->empty()) {
        idle = std::make_shared<engine::animation_library>();
        idle->add(CLIP, std::make_shared<engine::animation>(CLIP, 1.f));
    }
    if (!ap->has_library("")) ap->add_library("", idle);
    return g;
}

gegner::gegner(std::string name) : engine::character_body(std::move(name)) { set_floor_snap_length(0.3f); }

gegner::~gegner() = default;

// The order matters. The figure comes first because the clips hang on its player, and
// typ_anwenden() comes late because it multiplies the spawn fields. These fields must be set
// before the enemy is added: modell and groesse are read here while the body is being built.
void gegner::ready() {
    // The boss bar reads the type label, which a spawner may rewrite right after adding.
    call_deferred([this] { boss_pruefen(); });
    add_to_group(GRUPPE);
    // A first value only; typ_anwenden() sets it again once the type's factor has changed
    // max_leben.
    leben = max_leben;
    figur_einrichten();
    if (anim) {
        // Standing and running go on for as long as the state lasts, so these two clips loop. The
        // loop mode of the hit, fall and punch clips is left as loaded.
        for (const char* bib : {"", "run"})
            if (auto a = anim->get_animation(bewegung(bib))) a->set_loop_mode(engine::loop_mode::linear);
        if (has_idle()) spielen("", 0.0);
    }
    balken_bauen();
    typ_anwenden();
    call_deferred([this] { waffe_anbringen(); });
    if (anim) anim->advance(0.0);
}

bool gegner::has_idle() const { return anim && anim->has_animation(bewegung("")); }

// Two ways lead to figur and anim. A model that loads replaces the default figure and brings its
// clips through figur_look; in all other cases, including a missing or unreadable file, the
// default figure stays, is scaled by groesse and gets the clip libraries one by one.
void gegner::figur_einrichten() {
    figur = get_node_as<engine::node_3d>(knoten::FIGUR);
    std::string pfad = modell.empty() ? std::string() : modell_pfad(modell);
    std::unique_ptr<engine::node_3d> neu;
    if (!pfad.empty()) {
        if (engine::asset_lookup::exists(pfad)) {
            std::string fehler;
            if (auto proto = vorlage(pfad, &fehler))
                neu = proto->instantiate();
            else
                engine::log_warn("Gegner " + modell + ": " + fehler);
        }
    }
    if (neu) {
        if (figur) {
            // The transform has to be copied before the old figure is destroyed in the next
            // statement. From there until add_child() the member figur points at nothing usable.
            neu->set_transform(figur->transform());
            remove_child(figur).reset();
        }
        neu->set_name(knoten::FIGUR);
        figur = add_child(std::move(neu));
        figur_look::veredeln(figur, true);
        std::vector<std::string> dateien(std::begin(CLIP_DATEIEN), std::end(CLIP_DATEIEN));
        anim = figur_look::bewegungen_laden(figur, dateien);
        return;
    }
    // An enemy constructed directly, not through machen(), has no figure child. An empty node
    // takes its place, so the code below can scale it and hang a player on it.
    if (!figur) {
        figur = make_child<engine::node_3d>(knoten::FIGUR);
    }
    figur->set_scale(glm::vec3(groesse));
    figur_look::veredeln(figur, false);
    anim = figur->find_child_of_type<engine::animation_player>();
    if (!anim) anim = figur->make_child<engine::animation_player>("AnimationPlayer");
    for (const char* name : CLIP_DATEIEN) {
        // A file that is missing or holds no clips adds no library. With "run" present, its clip
        // is reached as "run/mixamo_com".
        if (auto lib = figur_look::bibliothek(std::string("figuren/") + name + ".fbx"); lib && !lib->empty())
            anim->add_library(name, figur_look::anpassen(figur, lib));
    }
}

// Back plate and fill share one holder, so zur_kamera() turns a single node. The holder rises with
// the enemy's size: at groesse 1.2 it hangs at 2.7 m.
void gegner::balken_bauen() {
    balken_halter_ = make_child<engine::node_3d>("Kopfbalken");
    balken_halter_->set_position({0.f, 2.25f * groesse, 0.f});
    balken_hinten_ = balken_halter_->make_child<engine::mesh_instance>("BalkenHinten");
    balken_hinten_->set_mesh(engine::primitives::box({1.0f, 0.1f, 0.02f}));
    balken_hinten_->set_material_override(flach_material({0.1f, 0.1f, 0.12f}));
    balken_hinten_->set_cast_shadow(false);
    balken_ = balken_halter_->make_child<engine::mesh_instance>("Balken");
    balken_->set_mesh(engine::primitives::box({1.0f, 0.08f, 0.03f}));
    balken_->set_material_override(flach_material(gegner_regeln::gross(groesse) ? hex(0xffc23c) : hex(0xff4a4a)));
    balken_->set_cast_shadow(false);
    // The fill's front face lies at 0.01 + 0.015 = 0.025, the plate's at 0.01, so the two never
    // share a plane and cannot flicker. zeige_leben() has to keep this z value whenever it moves
    // the fill.
    balken_->set_position({0.f, 0.f, 0.01f});
}

// Multiplies the spawn values in place, so it must run once per enemy; a second run would apply
// the factors again. With a life factor of 1.5, a spawner's 120 becomes 180 and the enemy starts
// with the full 180.
void gegner::typ_anwenden() {
    const auto* t = gegner_regeln::typ_zeile(typ);
    if (!t) {
        engine::log_warn("Gegner: unbekannter Typ \"" + typ + "\", kämpft als normal");
        // typ itself is rewritten, so later comparisons see a known type. The rule table has to
        // keep its "normal" row, because t is used from here on without another check.
        typ = "normal";
        t = gegner_regeln::typ_zeile(typ);
    }
    max_leben *= t->leben;
    lauf_tempo *= t->tempo;
    schaden *= t->schaden;
    leben = max_leben;
    // Types without a text get no label, and typ_schild() then finds none.
    if (!t->text.empty()) {
        auto* l = make_child<engine::label_3d>(knoten::TYP);
        l->set_text(std::string(t->text));
        l->set_color(glm::vec4(t->farbe, 1.f));
        l->set_billboard(true);
        l->set_no_depth_test(true);
        l->set_font_size(48);
        l->set_outline_size(8);
        l->set_pixel_size(0.006f);
        l->set_position({0.f, 2.45f * groesse, 0.f});
    }
    // One sign is made up front and kept hidden; warnzeichen() reuses it with new text and colour.
    warn_schild_ = make_child<engine::label_3d>("Warnung");
    warn_schild_->set_billboard(true);
    warn_schild_->set_no_depth_test(true);
    warn_schild_->set_font_size(72);
    warn_schild_->set_outline_size(10);
    warn_schild_->set_pixel_size(0.007f);
    if (auto titel = engine::label_3d::title_font()) warn_schild_->set_font(titel);
    warn_schild_->set_position({0.f, 2.9f * groesse, 0.f});
    warn_schild_->hide();
}

engine::label_3d* gegner::typ_schild() const { return get_node_as<engine::label_3d>(knoten::TYP); }

std::string gegner::boss_text() const {
    std::vector<std::string> texte;
    // Looks at direct children only and leaves out the warning sign, whose passing text would
    // otherwise be offered as the boss's name.
    for (const auto& c : children())
        if (auto* l = dynamic_cast<engine::label_3d*>(c.get()); l && l != warn_schild_) texte.push_back(l->text());
    return gegner_regeln::boss_name(texte);
}

void gegner::boss_pruefen() {
    // This runs deferred from ready(), so the enemy may have left the world or fallen by then. The
    // last test keeps a second call from building a second bar.
    if (!is_inside_tree() || tot || boss_leiste_) return;
    if (!gegner_regeln::boss_leiste(groesse, typ)) return;
    // The bar hangs under the enemy, so it leaves with it whatever way it goes.
    boss_leiste_ = make_child<engine::canvas_layer>("BossLeiste", 6);
    engine::font* titel = nullptr;
    if (auto* fonts = tree()->service<engine::font_library>()) titel = fonts->title();
    auto* name = boss_leiste_->make_child<engine::label>(boss_text(), "Name");
    if (titel) name->set_font(titel);
    name->set_auto_translate(false);
    name->set_font_size(30);
    name->set_color({1.0f, 0.75f, 0.6f, 1.f});
    name->set_outline(5, {0.f, 0.f, 0.f, 1.f});
    name->set_h_align(engine::h_align::center);
    name->set_anchors(0.5f, 0.f, 0.5f, 0.f);
    name->set_offsets(-300.f, 10.f, 300.f, 46.f);
    boss_balken_ = boss_leiste_->make_child<engine::progress_bar>("Balken");
    boss_balken_->set_anchors(0.5f, 0.f, 0.5f, 0.f);
    // Both side anchors sit at the middle of the screen, so the offsets count from there: -260 to
    // 260 makes a bar 520 wide, centred at any screen width, and 50 to 66 places it below the
    // name.
    boss_balken_->set_offsets(-260.f, 50.f, 260.f, 66.f);
    boss_balken_->set_range(0, 100);
    boss_balken_->background().bg = {0.f, 0.f, 0.f, 0.6f};
    boss_balken_->background().set_border_width_all(2);
    boss_balken_->background().border_color = {1.f, 1.f, 1.f, 0.4f};
    boss_balken_->fill().bg = {0.85f, 0.12f, 0.1f, 1.f};
    // Filled at once with the present share in percent, since hits may have landed before the
    // deferred call: 60 of 240 shows 25. The lower limit of 1 rules out a division by zero.
    boss_balken_->set_value(100.0 * leben / std::max(max_leben, 1.f));
}

void gegner::waffe_anbringen() {
    if (art != "messer" && art != "anfuehrer") return;
    auto* sk = figur ? figur->find_child_of_type<engine::skeleton>() : nullptr;
    if (!sk) return;
    int knochen = -1;
    // Stops at the first bone whose name ends in "righthand", whatever the case.
    // "mixamorig:RightHand" matches; the finger bone "mixamorig:RightHandThumb1" does not, as only
    // the last nine letters are compared.
    for (int i = 0; i < sk->bone_count() && knochen < 0; ++i) {
        std::string n = klein(sk->bone_name(i));
        if (n.size() >= 9 && n.compare(n.size() - 9, 9, "righthand") == 0) knochen = i;
    }
    if (knochen < 0) return;
    auto* hand = sk->make_child<engine::bone_attachment>("Waffenhand", sk->bone_name(knochen));
    float skala = glm::length(glm::vec3(sk->global_transform()[0]));
    // Cancels the skeleton's own scale, read from the length of its x axis, so that the sizes
    // below are metres in the world. At a skeleton scale of 0.01 k is 100, and the 0.24 blade
    // still comes out 0.24 long. The limit keeps k at 1000 or less when the scale is close to
    // zero.
    float k = 1.f / std::max(0.001f, skala);
    auto* stueck = hand->make_child<engine::mesh_instance>("Waffe");
    auto m = std::make_shared<engine::standard_material>();
    float versatz;
    if (art == "messer") {
        stueck->set_mesh(engine::primitives::box({0.025f, 0.24f, 0.006f}));
        m->albedo = {0.8f, 0.82f, 0.85f, 1.f};
        m->metallic = 1.f;
        m->roughness = 0.15f;
        versatz = 0.1f;
    } else {
        stueck->set_mesh(engine::primitives::cylinder(
            {.top_radius = 0.035f, .bottom_radius = 0.022f, .height = 0.85f, .radial_segments = 10}));
        m->albedo = {0.45f, 0.3f, 0.16f, 1.f};
        m->roughness = 0.6f;
        versatz = 0.3f;
    }
    stueck->set_material_override(m);
    // The offset is multiplied by k as well, because it too is given in the hand's scaled space.
    stueck->set_position(glm::vec3(0.f, versatz, 0.03f) * k);
    stueck->set_rotation({glm::radians(90.f), 0.f, 0.f});
    stueck->set_scale(glm::vec3(k));
}

// Turns a library name into the name the player knows. "" means the library "idle" when there is
// one, otherwise the default library, whose clips carry no prefix. A library without the usual
// clip name offers its first clip instead. The result does not prove that the clip exists: for an
// absent library "hit" it is still "hit/mixamo_com", which is why has_idle() and clip_laenge() ask
// the player.
std::string gegner::bewegung(std::string_view bib) const {
    std::string name(bib);
    if (name.empty()) name = (anim && anim->has_library("idle")) ? "idle" : "";
    std::string clip = CLIP;
    if (anim) {
        if (auto lib = anim->get_library(name); lib && !lib->has(CLIP) && !lib->empty())
            clip = lib->entries().front().first;
    }
    return name.empty() ? clip : name + "/" + clip;
}

float gegner::clip_laenge(std::string_view bib) const {
    if (!anim) return 0.f;
    auto a = anim->get_animation(bewegung(bib));
    return a ? a->length() : 0.f;
}

void gegner::spielen(std::string_view bib, double blend, double tempo, bool von_vorn) {
    if (!anim) return;
    std::string name = bewegung(bib);
    anim->play(name, blend, tempo);
    // The seek has to follow play(), since it uses the length of the clip now current. Played
    // backwards, a clip starts at its end: tempo -1 on a 2 s clip begins at 2.
    if (von_vorn) anim->seek(tempo < 0 ? anim->current_animation_length() : 0.0);
}

void gegner::process(double) { zur_kamera(); }

void gegner::zur_kamera() {
    auto* cam = tree() ? engine::camera_3d::current(*tree()) : nullptr;
    if (!cam) return;
    const glm::vec3 auge = cam->global_position();
    if (balken_halter_) {
        const glm::vec3 d = winkel::flach(auge - balken_halter_->global_position());
        // With the camera straight above or below there is no sideways direction to turn to, so
        // the bar keeps its last angle.
        if (glm::length(d) > 1e-4f) balken_halter_->set_yaw(std::atan2(d.x, d.z));
    }
    const auto* ui = tree()->service<engine::gui>();
    // Without a gui, or while its viewport has no height, the texts are sized as for a picture 720
    // high.
    const float bild = ui && ui->viewport_size().y > 0 ? static_cast<float>(ui->viewport_size().y) : 720.f;
    const float skala = ui ? ui->content_scale() : 1.f;
    for (const auto& c : children())
        if (auto* l = dynamic_cast<engine::label_3d*>(c.get())) {
            const float abstand = glm::length(auge - l->global_position());
            const float k =
                gegner_regeln::schild_skala(l->font_size() * l->pixel_size(), abstand, cam->fov(), bild, skala);
            l->set_scale(glm::vec3(k));
        }
}

// Brings wound, head bar and boss bar in line with leben. Nothing here watches the field, so
// whoever changes leben has to call this afterwards.
void gegner::zeige_leben() {
    const float teiler = std::max(max_leben, 1.f);
    // Passes the lost share: 60 of 100 left gives 0.4, enough for the wound to show. The returned
    // reference is kept, so the next call reuses the same decal.
    if (!tot && leben < max_leben && figur) wunde_ = wunde::aktualisieren(figur, wunde_, 1.f - leben / teiler);
    const float s = std::clamp(leben / teiler, 0.f, 1.f);
    if (balken_) {
        balken_->set_scale({std::max(s, 0.001f), 1.f, 1.f});
        // Scaling shrinks the bar about its centre, so it also moves left by half of the lost
        // width. At s = 0.4 the centre goes to -0.3 and the bar spans -0.5 to -0.1, its left edge
        // staying put. The scale stops at 0.001 so that it never becomes zero.
        balken_->set_position({-(1.f - s) * 0.5f, 0.f, 0.01f});
    }
    if (boss_balken_) {
        boss_balken_->set_value(s * 100.0);
        if (leben <= 0.f) {
            // The value bar is a child of the layer and goes with it, so both pointers are cleared
            // now and later calls skip this block.
            boss_leiste_->queue_free();
            boss_leiste_ = nullptr;
            boss_balken_ = nullptr;
        }
    }
}

void gegner::warnzeichen(const std::string& text, const glm::vec3& farbe, float dauer, bool vorrang) {
    const int64_t jetzt = engine::clock::ms_since_start();
    // While a priority sign runs, ordinary ones are dropped, not queued. One shown for 1.5 s at
    // 10000 ms holds them off until 11500; another priority sign replaces it at once.
    if (!vorrang && jetzt < warn_vorrang_bis) return;
    if (vorrang) warn_vorrang_bis = jetzt + static_cast<int64_t>(dauer * 1000.f);
    // Each accepted sign takes a new number, and the timer started below carries it.
    const int nr = ++warn_nr;
    if (!warn_schild_) return;
    warn_schild_->set_text(text);
    warn_schild_->set_color(glm::vec4(farbe, 1.f));
    warn_schild_->show();
    start(schild_aus(nr, dauer));
}

engine::task gegner::schild_aus(int nr, float dauer) {
    co_await engine::wait(dauer, engine::clocks::game);
    // Hides the sign only if no newer one has been accepted meanwhile; otherwise the timer of an
    // old sign would cut the new one short.
    if (warn_nr == nr && warn_schild_) warn_schild_->hide();
}

heldin_ziel* gegner::heldin() const {
    return tree() ? tree()->first_in_group_as<heldin_ziel>(heldin_ziel::GRUPPE) : nullptr;
}

glm::vec3 gegner::blick() const {
    // Yaw 0 faces +z and a quarter turn faces +x, the same convention as the atan2(x, z) in
    // zur_kamera(). Without a figure the answer is +z.
    float a = figur ? figur->yaw() : 0.f;
    return {std::sin(a), 0.f, std::cos(a)};
}

// Leaving the fight: bars and sign go, the body stops blocking others at the end of the frame.
void gegner::aus_dem_kampf() {
    if (balken_halter_) balken_halter_->hide();
    if (warn_schild_) warn_schild_->hide();
    if (auto* form = find_child_of_type<engine::collision_shape>(false)) form->set_disabled(true);
}

}  // namespace spiel

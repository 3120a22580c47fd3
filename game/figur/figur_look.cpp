/*
 * Refines a figure for the game: copies its imported materials into character materials picked by
 * name, tracks them for rain, adds a contact shadow and supplies animation clips aimed at its
 * skeleton. veredeln runs the material path and hands each copy to nass_merken, which stores its
 * dry values; nass_setzen later computes every wetness from those values, so changes don't add up.
 * Wet list, shadow quad and grain texture are held weakly and live only as long as something else
 * owns them. Clip loading goes through geteilt, a strong cache of imported files whose contents
 * callers copy before changing.
 */
#include "game/figur/figur_look.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/anim/animation_library.hpp"
#include "engine/anim/animation_player.hpp"
#include "engine/anim/clip_retarget.hpp"
#include "engine/anim/model_importer.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/render/image.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "game/figur/figur_look_material.hpp"
#include "game/gemeinsam/namen.hpp"

namespace spiel {

namespace {

// Holds weak references, so registering a material never keeps it alive; expired entries stay
// until the next nass_setzen sweeps them out.
std::vector<figur_look::nass_eintrag> g_nass_liste;
float g_nass_wert = 0.f;
// Shared while any figure uses them; gone with the last one, so no GL object outlives the
// context it was made in.
std::weak_ptr<engine::mesh> g_schatten;
std::weak_ptr<engine::texture> g_stoffkorn;

// Case-sensitive, so the names tested in verfeinert are passed through lower first.
bool holds(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Works from the dry values in e, never from what m holds now, so it can run any number of times.
// At w = 1 a cloth roughness of 0.92 becomes 0.92 * 0.45 = 0.414 and the colour drops to 75 %; at
// w = 0 the dry look is back. Alpha is left alone, since wetness must not change cut-outs.
void nass_anwenden(const figur_look::nass_eintrag& e, engine::standard_material& m, float w) {
    m.roughness = e.rauheit * (1.f - 0.55f * w);
    m.albedo = glm::vec4(glm::vec3(e.farbe) * (1.f - 0.25f * w), e.farbe.a);
}

// The global is only a weak reference, so the caller has to keep the result. Without the file the
// result is null, and the materials are then drawn without a detail layer.
std::shared_ptr<engine::texture> stoffkorn() {
    if (auto t = g_stoffkorn.lock()) return t;
    auto path = engine::asset_lookup::find("texturen/stoffkorn.png");
    if (!path) return nullptr;
    auto t = engine::texture::load(path->string(), {.repeat = true});
    g_stoffkorn = t;
    return t;
}

// The box every part of a figure is culled by, in the figure's own space, whatever the pose.
constexpr glm::vec3 KASTEN_MIN{-1.2f, -0.3f, -1.2f};
constexpr glm::vec3 KASTEN_GROESSE{2.4f, 2.7f, 2.4f};

// From the mesh's space up to the figure's.
glm::mat4 kette_bis(const engine::node* n, const engine::node* figur) {
    // Multiplies each parent on the left while climbing and stops before figur, so the figure's
    // own placement in the world is not included. Nodes without a 3D transform are passed over.
    glm::mat4 m(1.f);
    for (; n && n != figur; n = n->parent())
        if (auto* n3 = n->as_node_3d()) m = n3->transform() * m;
    return m;
}

std::shared_ptr<figur_look_material> verfeinert(const engine::standard_material& quelle, const std::string& name,
                                                bool haut, const std::shared_ptr<engine::texture>& korn) {
    // Copies only the standard part of the source; the fields figur_look_material adds start at
    // their defaults. Roughness and albedo are then set from constants on every path below, so a
    // source that is wet at this moment leaves no trace in the copy.
    auto m = std::make_shared<figur_look_material>(quelle);
    m->name = name;
    m->metallic = 0.f;
    m->specular = 0.4f;
    m->albedo.a = 1.f;
    // Hair and eyelashes depend on their alpha for their outline and would show as solid cards if
    // made opaque.
    if (!holds(name, "hair") && !holds(name, "eyelash")) m->transparency = engine::transparency_mode::opaque;
    m->anisotropic_filtering = true;
    if (m->normal_texture) {
        m->normal_enabled = true;
        m->normal_scale = 1.f;
    }
    m->albedo = {0.97f, 0.95f, 0.93f, 1.f};
    m->detail_texture = korn;
    m->detail_uv_layer = 0;
    m->detail_uv_scale = glm::vec2(1.f);
    // Eyes and hair get neither the grain nor the off-white tint. The test for "eye" also catches
    // "eyelash" and "eyebrow", which the roughness choice below separates again.
    if (holds(name, "hair") || holds(name, "eye")) {
        m->detail_texture = nullptr;
        m->albedo = glm::vec4(1.f, 1.f, 1.f, m->albedo.a);
    }
    // The order of the cases decides: a name holding both "hair" and "body" is treated as hair.
    // The name joins the material's and the mesh node's, so either one can trigger a case.
    if (holds(name, "hair")) {
        m->roughness = figur_look::HAAR_RAUHEIT;
        m->double_sided = true;
        m->transparency = engine::transparency_mode::alpha_scissor;
        m->alpha_scissor_threshold = 0.35f;
        m->alpha_to_coverage = true;
        m->anisotropy_enabled = true;
        m->anisotropy = 0.6f;
    } else if (holds(name, "eye") && !holds(name, "lash") && !holds(name, "brow")) {
        m->roughness = 0.06f;
        m->specular = 0.8f;
    } else if (haut && holds(name, "body")) {
        m->roughness = figur_look::HAUT_RAUHEIT;
        m->subsurface_scattering = true;
        m->subsurface_strength = figur_look::HAUT_STREUUNG;
        m->diffuse_burley = true;
        m->albedo = {0.95f, 0.9f, 0.88f, 1.f};
        m->detail_texture = nullptr;
    } else {
        // Takes whatever is left: clothes, lashes and brows, and also the body when `haut` is
        // false.
        m->roughness = figur_look::STOFF_RAUHEIT;
        m->specular = 0.25f;
        m->rim = 0.f;
    }
    return m;
}

// Asset names win over plain file paths. The error_code overload makes an unreadable path count as
// missing instead of throwing.
std::optional<std::filesystem::path> datei(const std::string& pfad) {
    if (auto p = engine::asset_lookup::find(pfad)) return p;
    std::error_code ec;
    if (std::filesystem::is_regular_file(pfad, ec)) return std::filesystem::path(pfad);
    return std::nullopt;
}

}  // namespace

void figur_look::veredeln(engine::node* figur, bool haut) {
    if (!figur) return;
    std::vector<engine::mesh_instance*> meshes;
    figur->find_children_of_type(meshes);
    auto korn = stoffkorn();
    // The two corners give a box from (-1.2, -0.3, -1.2) to (1.2, 2.4, 1.2).
    engine::aabb kasten;
    kasten.expand(KASTEN_MIN);
    kasten.expand(KASTEN_MIN + KASTEN_GROESSE);
    for (auto* mi : meshes) {
        const auto& geo = mi->get_mesh();
        // The shared shadow quad is no part of the body: refined, it would turn opaque.
        if (!geo || geo == g_schatten.lock()) continue;
        mi->set_cast_shadow(true);
        // The box is given in figure space but set on the mesh, so the inverse chain carries it
        // into the mesh's space. Under a node scaled by 0.01, the 2.4 wide box becomes 240 mesh
        // units wide. It is worked out once: moving or scaling nodes between mesh and figure later
        // leaves it stale.
        mi->set_custom_aabb(kasten.transformed(glm::inverse(kette_bis(mi, figur))));
        for (size_t s = 0; s < geo->surface_count(); ++s) {
            auto own = mi->surface_material(s);
            // A material set on the instance wins over the one in the mesh. The copy goes back on
            // the instance, so other users of the same mesh keep theirs.
            if (!own) own = geo->surface_material(s);
            auto* std_mat = dynamic_cast<engine::standard_material*>(own.get());
            if (!std_mat) continue;
            auto copy = verfeinert(*std_mat, lower(std_mat->name + " " + mi->name()), haut, korn);
            mi->set_surface_material(s, copy);
            // No `vorlage` is needed here, because verfeinert has just set dry constants.
            nass_merken(copy);
        }
    }
    // Comes after the loop, so a newly made shadow is not among the gathered meshes.
    kontaktschatten(figur, 1.0f);
}

void figur_look::nass_merken(const std::shared_ptr<engine::standard_material>& m,
                             const engine::standard_material* vorlage) {
    if (!m) return;
    // Without this check a material registered again during rain would store its wet values as dry
    // ones.
    for (const auto& e : g_nass_liste)
        if (e.material.lock() == m) return;  // already carries its base
    nass_eintrag e{m, m->roughness, m->albedo};
    // If `vorlage` is not registered, the values m has now stand as its base.
    if (vorlage)
        for (const auto& v : g_nass_liste)
            if (v.material.lock().get() == vorlage) {
                e.rauheit = v.rauheit;
                e.farbe = v.farbe;
                break;
            }
    g_nass_liste.push_back(e);
    // A material made while it rains gets wet at once instead of waiting for the next nass_setzen.
    if (g_nass_wert > 0.f) nass_anwenden(e, *m, g_nass_wert);
}

void figur_look::nass_setzen(float w) {
    g_nass_wert = w;
    // One pass both applies the wetness and drops entries whose material is gone.
    std::erase_if(g_nass_liste, [w](const nass_eintrag& e) {
        auto m = e.material.lock();
        if (!m) return true;
        nass_anwenden(e, *m, w);
        return false;
    });
}

// This is the live list: nass_merken and nass_setzen can invalidate references and iterators into
// it, and entries may have expired, so lock before use.
const std::vector<figur_look::nass_eintrag>& figur_look::nass_liste() { return g_nass_liste; }
float figur_look::nass_wert() { return g_nass_wert; }

std::shared_ptr<engine::mesh> figur_look::schatten_mesh() {
    if (auto m = g_schatten.lock()) return m;
    // Black, fading from 0.55 in the centre over 0.3 at 55 % of the radius to 0 at the rim.
    constexpr int N = 64;
    engine::image bild(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Pixel centres are mapped to -1..1, so r is 0 in the middle and 1 at the edge of the
            // inscribed circle. At r = 0.775 the outer ramp is half way: alpha 0.15, stored as 38.
            glm::vec2 d = (glm::vec2(float(x), float(y)) + 0.5f) / float(N) * 2.f - 1.f;
            float r = glm::length(d), a;
            if (r < 0.55f)
                a = glm::mix(0.55f, 0.3f, r / 0.55f);
            else
                a = glm::max(0.f, glm::mix(0.3f, 0.f, (r - 0.55f) / 0.45f));
            bild.set(x, y, {0, 0, 0, uint8_t(glm::round(a * 255.f))});
        }
    auto mat = std::make_shared<engine::standard_material>();
    mat->name = knoten::KONTAKTSCHATTEN;
    mat->albedo_texture = engine::texture::from_image(std::move(bild));
    mat->unshaded = true;
    mat->transparency = engine::transparency_mode::alpha_blend;
    mat->receive_shadows = false;
    mat->depth_write = false;
    mat->cast_shadows = false;
    mat->sort_by_distance = false;  // black over black: the order of overlapping shadows never shows
    auto m = engine::primitives::plane({1.3f, 1.3f}, 0, 0, mat);
    g_schatten = m;
    return m;
}

void figur_look::kontaktschatten(engine::node* figur, float groesse) {
    auto* f3 = figur ? figur->as_node_3d() : nullptr;
    // The named child is also the marker that the shadow exists, so a second call keeps the first
    // `groesse`.
    if (!f3 || f3->find_child(knoten::KONTAKTSCHATTEN, false)) return;
    auto* s = f3->make_child<engine::mesh_instance>(knoten::KONTAKTSCHATTEN);
    s->set_mesh(schatten_mesh());
    s->set_cast_shadow(false);
    s->set_position({0.f, 0.03f, 0.f});
    s->set_scale(glm::vec3(groesse));
    s->set_visibility_range_end(45.f);
}

engine::animation_player* figur_look::bewegungen_laden(engine::node* figur, const std::vector<std::string>& dateien) {
    if (!figur) return nullptr;
    engine::animation_player* ap = nullptr;
    // Only direct children are searched, so a player deeper in the figure is not reused.
    for (const auto& c : figur->children())
        if ((ap = dynamic_cast<engine::animation_player*>(c.get()))) break;
    if (!ap) ap = figur->make_child<engine::animation_player>("AnimationPlayer");

    // A file without clips gives an empty library, not null, and front() below needs at least one
    // entry.
    if (auto idle = geteilt("figuren/idle.fbx"); idle && !idle->empty()) {
        auto clip = idle->has("mixamo_com") ? idle->get("mixamo_com") : idle->entries().front().second;
        auto lib = std::make_shared<engine::animation_library>();
        // Copied because anpassen returns its argument unchanged for a figure without a skeleton,
        // and the cached clip must not end up in a player. The fixed name lets callers play idle
        // without knowing what the file calls it.
        lib->add("mixamo_com", std::make_shared<engine::animation>(*clip));
        ap->add_library("idle", anpassen(figur, lib));
    }
    // Re-aiming copies every clip: the shared clips are read as they are, not copied first.
    for (const auto& name : dateien)
        if (auto lib = geteilt("figuren/" + name + ".fbx")) ap->add_library(name, angepasst(figur, *lib));
    return ap;
}

std::shared_ptr<engine::animation_library> figur_look::anpassen(engine::node* figur,
                                                                const std::shared_ptr<engine::animation_library>& lib) {
    if (!figur || !lib || !figur->find_child_of_type<engine::skeleton>()) return lib;
    return angepasst(figur, *lib);
}

std::shared_ptr<engine::animation_library> figur_look::angepasst(engine::node* figur,
                                                                 const engine::animation_library& lib) {
    auto* sk = figur ? figur->find_child_of_type<engine::skeleton>() : nullptr;
    if (!sk) return lib.duplicate();
    return engine::retarget_library(lib, engine::track_node_path(*figur, *sk), engine::bone_prefix(*sk));
}

std::shared_ptr<engine::animation_library> figur_look::bibliothek(const std::string& pfad) {
    auto lib = geteilt(pfad);
    return lib ? lib->duplicate() : nullptr;
}

std::shared_ptr<const engine::animation_library> figur_look::geteilt(const std::string& pfad) {
    auto p = datei(pfad);
    if (!p) return nullptr;
    // Every enemy that appears loads its clip files: importing them once keeps a spawn from
    // costing frames. Read only: what callers change goes into copies of their own.
    static std::map<std::string, std::shared_ptr<engine::animation_library>> geladen;
    // Different spellings of one path, such as "a/./b.fbx" and "a/b.fbx", share a single entry.
    const std::string schluessel = p->lexically_normal().string();
    if (auto it = geladen.find(schluessel); it != geladen.end()) return it->second;
    // Model files are our only clip source (the engine has no file of bare clip libraries).
    auto proto = engine::model_importer::load(p->string());
    // Failures are not remembered, so a later call tries the file again.
    if (!proto) return nullptr;
    auto szene = proto->instantiate();
    auto lib = std::make_shared<engine::animation_library>();
    if (auto* ap = szene->find_child_of_type<engine::animation_player>()) {
        // Walked library by library: a clip name may hold a "/" itself.
        for (const auto& lib_name : ap->library_names())
            for (const auto& [voll, clip] : ap->get_library(lib_name)->entries()) {
                size_t slash = voll.rfind('/');
                // Keeps what follows the last slash: "rig/walk" becomes "walk". The RESET test
                // comes after the cut, so it also catches "rig/RESET".
                std::string name = slash == std::string::npos ? voll : voll.substr(slash + 1);
                if (name == "RESET" || !clip) continue;
                lib->add(name, std::make_shared<engine::animation>(*clip));
            }
    }
    geladen[schluessel] = lib;
    return lib;
}

std::shared_ptr<engine::animation_library> figur_look::im_stand(const std::shared_ptr<engine::animation_library>& lib) {
    return lib ? engine::pin_in_place(*lib) : nullptr;
}

}  // namespace spiel

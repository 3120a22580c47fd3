/*
 * Builds the people of a crowd from a fixed list of models and sets them moving. bauen
 * instantiates a cached model, replaces its materials by shared ones chosen from the imported
 * material names, and merges the skinned parts into one shadow caster where they fit. bewegen then
 * gives a person a looping clip library of one kind, aimed at its skeleton through figur_look, and
 * starts it at a random point. Prototypes, materials, clips and casters stay in file-wide maps
 * until vergessen empties them, and all random choices draw from one generator.
 */
#include "game/figur/menschen.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/anim/animation_library.hpp"
#include "engine/anim/animation_player.hpp"
#include "engine/anim/clip_retarget.hpp"
#include "engine/anim/model_importer.hpp"
#include "engine/anim/model_mesh.hpp"
#include "engine/anim/model_prototype.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "game/figur/figur_look.hpp"
#include "game/figur/figur_look_material.hpp"

namespace spiel {

namespace {

// Kept for the whole run: every person of a model shares its file, its materials and the clips
// of its kinds.
std::map<std::string, std::shared_ptr<engine::model_prototype>> g_szenen;
// Keyed by model name and part, as in "name/head". Since every person of a model shares the entry,
// changing one material changes them all.
std::map<std::string, std::shared_ptr<engine::standard_material>> g_materialien;
// Clips by kind, already looped and without position tracks, but not yet aimed at a skeleton.
std::map<std::string, std::shared_ptr<engine::animation_library>> g_bewegungen;
// One shadow caster per model: all its skinned parts in one surface (null: they cannot merge).
std::map<std::string, std::shared_ptr<engine::mesh>> g_schattenwurf;
// A kind's clips aimed at one model's skeleton: the clip files name their own rig's path.
std::map<std::string, std::shared_ptr<engine::animation_library>> g_angepasst;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The format must take exactly two strings. Results longer than 255 characters are cut off, not
// overrun.
std::string format2(const char* f, const char* a, const char* b) {
    char buf[256];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

std::shared_ptr<engine::texture> bild(const std::string& name) {
    auto p = engine::asset_lookup::find(name);
    return p ? engine::texture::load(p->string(), {.repeat = true}) : nullptr;
}

// Compares column by column with a tolerance, since imported matrices that mean the same can
// differ in the last digits: a column off by 0.00005 still counts as equal, one off by 0.001 does
// not.
bool gleich(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        if (glm::length(a[c] - b[c]) > 1e-4f) return false;
    return true;
}

// The skinned parts of a person in one surface, skinned by the first part's joints, so that
// the people of a model cast their shadows in one draw instead of one per part. Parts only
// merge when they sit in one space and bind their shared bones alike; else none.
std::shared_ptr<engine::mesh> schattenwurf_bauen(const std::vector<engine::model_mesh*>& teile) {
    // A single part gains nothing from merging, and the check also guards front() against an empty
    // list.
    if (teile.size() < 2) return nullptr;
    const engine::model_mesh* erstes = teile.front();
    const auto& joints = erstes->imported()->joints;
    engine::surface_arrays alle;
    for (const auto* t : teile) {
        // The caster gets one transform and one parent, so a part placed elsewhere would throw its
        // shadow in the wrong spot.
        if (!gleich(t->transform(), erstes->transform()) || t->parent() != erstes->parent()) return nullptr;
        // Translates this part's joint numbers into the first part's. If the first part lists
        // hips, spine, head and this one spine, head, the table is {1, 2}, and a vertex bound to
        // joint 0 here is bound to joint 1 in the merged mesh.
        std::vector<float> umbenannt;
        for (const auto& j : t->imported()->joints) {
            int k = -1;
            // The inverse bind matrix has to match as well as the bone, because the merged mesh is
            // posed with the first part's matrices alone.
            for (size_t i = 0; i < joints.size() && k < 0; ++i)
                if (joints[i].bone == j.bone && gleich(joints[i].inverse_bind, j.inverse_bind)) k = int(i);
            // The first part must know every bone of the others; a single one it lacks rules out
            // the merge.
            if (k < 0) return nullptr;
            umbenannt.push_back(float(k));
        }
        const auto& geo = *t->get_mesh();
        for (size_t s = 0; s < geo.surface_count(); ++s) {
            const engine::surface_arrays& a = geo.arrays(s);
            if (!a.skinned()) return nullptr;
            // Taken before this surface's vertices are appended, as the offset for its indices:
            // after 100 vertices, index 5 becomes 105.
            const auto basis = uint32_t(alle.positions.size());
            alle.positions.insert(alle.positions.end(), a.positions.begin(), a.positions.end());
            alle.normals.insert(alle.normals.end(), a.normals.begin(), a.normals.end());
            // Fills up surfaces that come without normals, so all vertex arrays stay equally long.
            // UVs are not carried over, only padded with zeros, which is why the caster cannot cut
            // out hair by texture.
            alle.normals.resize(alle.positions.size(), glm::vec3(0, 1, 0));
            alle.uvs.resize(alle.positions.size(), glm::vec2(0));
            alle.weights.insert(alle.weights.end(), a.weights.begin(), a.weights.end());
            for (const glm::vec4& j : a.joints) {
                glm::vec4 n;
                for (int c = 0; c < 4; ++c) {
                    const auto i = size_t(j[c]);
                    // A joint number beyond the part's list falls back to joint 0 instead of
                    // reading past the table.
                    n[c] = i < umbenannt.size() ? umbenannt[i] : 0.f;
                }
                alle.joints.push_back(n);
            }
            // Surfaces without indices get consecutive ones, since the merged surface is indexed
            // throughout.
            if (a.indices.empty())
                for (uint32_t i = 0; i < a.positions.size(); ++i) alle.indices.push_back(basis + i);
            else
                for (uint32_t i : a.indices) alle.indices.push_back(basis + i);
        }
    }
    auto m = std::make_shared<engine::mesh>();
    m->add_surface(std::move(alle));
    return m;
}

// An in-range number passes through without touching the generator; any other, such as -1, means a
// random model.
int gueltig(int nr) {
    if (nr < 0 || nr >= int(menschen::LISTE.size()))
        nr = int(menschen::zufall().bounded(uint32_t(menschen::LISTE.size())));
    return nr;
}

}  // namespace

engine::pcg32& menschen::zufall() {
    // The fixed seed gives the same sequence on each run. Model choice and clip start points share
    // it, so one extra draw shifts everything drawn after it.
    static engine::pcg32 z(3417126);
    return z;
}

// The maps own textures and meshes, so this has to run while the GL context still exists.
// Afterwards bauen imports models afresh, while clip files still come from the cache inside
// figur_look::geteilt.
void menschen::vergessen() {
    g_szenen.clear();
    g_materialien.clear();
    g_bewegungen.clear();
    g_angepasst.clear();
    g_schattenwurf.clear();
}

std::string menschen::modell_pfad(int nr) {
    // Clamps instead of choosing at random like gueltig: -1 gives the first model, a number past
    // the end the last.
    const modell& m = LISTE[size_t(std::clamp(nr, 0, int(LISTE.size()) - 1))];
    return format2("menschen/%s/%s.fbx", m.name, m.name);
}

std::string menschen::bild_pfad(int nr, const std::string& teil, bool normal) {
    const modell& m = LISTE[size_t(std::clamp(nr, 0, int(LISTE.size()) - 1))];
    const std::string anfang = format2("menschen/%s/%s_", m.name, m.code);
    // The opacity part has a colour image only, so `normal` has no effect on it.
    if (teil == "opacity") return anfang + "opacity_color.png";
    return anfang + teil + (normal ? "_normal.jpg" : "_color.jpg");
}

std::string menschen::bewegung_pfad(const std::string& art) { return "menschen/anim_" + art + ".fbx"; }

// Looks only at the ending, in any case: "X_Head" is "head". Everything else, an empty name
// included, counts as "body".
std::string menschen::teil_von(const std::string& material_name) {
    const std::string n = lower(material_name);
    if (n.ends_with("head")) return "head";
    if (n.ends_with("opacity")) return "opacity";
    return "body";
}

// Stands for the whole set by checking the first model's file only.
bool menschen::vorhanden() { return engine::asset_lookup::exists(modell_pfad(0)); }

std::shared_ptr<engine::standard_material> menschen::material(int nr, const std::string& teil) {
    nr = std::clamp(nr, 0, int(LISTE.size()) - 1);
    const std::string schluessel = std::string(LISTE[size_t(nr)].name) + "/" + teil;
    if (auto it = g_materialien.find(schluessel); it != g_materialien.end()) return it->second;
    auto m = std::make_shared<figur_look_material>();
    m->name = schluessel;
    m->roughness = 0.72f;
    m->specular = 0.35f;
    if (teil == "opacity") {
        m->albedo_texture = bild(bild_pfad(nr, teil, false));
        m->transparency = engine::transparency_mode::alpha_scissor;
        m->alpha_scissor_threshold = 0.45f;
        m->double_sided = true;
        m->roughness = 0.5f;
    } else {
        m->albedo_texture = bild(bild_pfad(nr, teil, false));
        // The flag is set only when the image was found, so a model without a normal map still
        // gets a working material.
        if ((m->normal_texture = bild(bild_pfad(nr, teil, true)))) m->normal_enabled = true;
        m->roughness = 0.78f;
        if (teil == "head") {
            m->roughness = 0.55f;
            m->diffuse_lambert_wrap = true;
            m->specular = 0.45f;
            m->rim = 0.1f;
            m->rim_tint = 0.6f;
        }
    }
    // Must follow the last change to roughness, because the values at this moment are stored as
    // the dry base. In rain the material comes back already wet.
    figur_look::nass_merken(m);
    g_materialien[schluessel] = m;
    return m;
}

std::unique_ptr<engine::node_3d> menschen::bauen(int nr) {
    nr = gueltig(nr);
    const std::string pfad = modell_pfad(nr);
    std::shared_ptr<engine::model_prototype> proto;
    if (auto it = g_szenen.find(pfad); it != g_szenen.end())
        proto = it->second;
    else {
        auto datei = engine::asset_lookup::find(pfad);
        // Null for a missing or unreadable file, and nothing is cached then, so the next call
        // tries again.
        if (!datei) return nullptr;
        proto = engine::model_importer::load(datei->string());
        if (!proto) return nullptr;
        g_szenen[pfad] = proto;
    }
    auto person = proto->instantiate();
    std::vector<engine::mesh_instance*> meshes;
    person->find_children_of_type(meshes);
    const engine::aabb kasten{glm::vec3(-1.5f), glm::vec3(1.5f)};
    for (auto* mi : meshes) {
        const auto& geo = mi->get_mesh();
        if (!geo) continue;
        for (size_t s = 0; s < geo->surface_count(); ++s) {
            auto eigenes = mi->surface_material(s);
            // The imported material serves only for its name, which picks the part; without a
            // material the surface is treated as body.
            if (!eigenes) eigenes = geo->surface_material(s);
            mi->set_surface_material(s, material(nr, teil_von(eigenes ? eigenes->name : std::string())));
        }
        mi->set_cast_shadow(true);
        mi->set_visibility_range_end(SICHTWEITE);
        mi->set_custom_aabb(kasten);
    }
    // One caster throws the person's shadow for all its parts: the shadow of the hair cards is
    // solid, which at shadow-map size looks the same.
    std::vector<engine::model_mesh*> teile;
    for (auto* mi : meshes)
        if (auto* mm = dynamic_cast<engine::model_mesh*>(mi); mm && mm->skinned()) teile.push_back(mm);
    auto it = g_schattenwurf.find(pfad);
    // A null result is stored too, so parts that cannot merge are examined once per model and not
    // for every person.
    if (it == g_schattenwurf.end()) it = g_schattenwurf.emplace(pfad, schattenwurf_bauen(teile)).first;
    auto* ort = teile.empty() || !teile.front()->parent() ? nullptr : teile.front()->parent()->as_node_3d();
    if (it->second && ort) {
        auto* wurf = ort->make_child<engine::mesh_instance>(SCHATTENWURF);
        // The caster takes the first part's place under the same parent, the space
        // schattenwurf_bauen checked all parts against.
        wurf->set_transform(teile.front()->transform());
        wurf->set_mesh(it->second);
        wurf->set_bone_pose(teile.front()->bone_pose_ptr());  // the first part's pose, packed once
        wurf->set_shadow_only(true);
        wurf->set_visibility_range_end(SICHTWEITE);
        wurf->set_custom_aabb(kasten);
        // Otherwise each part would be drawn into the shadow map a second time. Without a merged
        // caster this is skipped and the parts keep casting their own shadows.
        for (auto* t : teile) t->set_cast_shadow(false);
    }
    // Added after the material loop, which would otherwise replace the shadow's own material with
    // a body material.
    figur_look::kontaktschatten(person.get());
    return person;
}

std::shared_ptr<engine::animation_library> menschen::bewegung_laden(const std::string& art) {
    if (auto it = g_bewegungen.find(art); it != g_bewegungen.end()) return it->second;
    auto quelle = figur_look::bibliothek(bewegung_pfad(art));
    if (!quelle) return nullptr;
    // Without position tracks no bone moves off its spot: people walk where their owners
    // carry them, not where the clip went.
    auto lib = std::make_shared<engine::animation_library>();
    for (const auto& [name, clip] : quelle->entries()) {
        auto kopie = std::make_shared<engine::animation>(*clip);
        // Runs backwards because removing a track moves the later ones down: after removing track
        // 3, the old track 4 sits at 3 and has already been checked.
        for (int t = kopie->track_count() - 1; t >= 0; --t)
            if (kopie->track(t).type == engine::track_type::position) kopie->remove_track(t);
        kopie->set_loop_mode(engine::loop_mode::linear);
        lib->add(name, kopie);
    }
    g_bewegungen[art] = lib;
    return lib;
}

// Returns null only for a null person. When the kind has no clips the player still comes back,
// with nothing newly started, so a result does not prove that something plays.
engine::animation_player* menschen::bewegen(engine::node* person, const std::string& art) {
    if (!person) return nullptr;
    auto* ap = dynamic_cast<engine::animation_player*>(person->find_child(SPIELER_NAME, false));
    if (!ap) ap = person->make_child<engine::animation_player>(SPIELER_NAME);
    auto lib = bewegung_laden(art);
    if (!lib || lib->empty()) return ap;
    // Each person gets a kind's library once; calling again with the same kind only restarts the
    // clip at a new random point.
    if (!ap->has_library(art)) {
        auto* sk = person->find_child_of_type<engine::skeleton>();
        // People whose skeleton path and bone prefix agree share one aimed library: kind "walk",
        // path "Rig/Skeleton" and prefix "a_" give "walk|Rig/Skeleton|a_". Without a skeleton the
        // key is "walk|" and the entry is the unaimed library itself.
        const std::string schluessel =
            art + "|" + (sk ? engine::track_node_path(*person, *sk) + "|" + engine::bone_prefix(*sk) : std::string());
        auto& gezielt = g_angepasst[schluessel];
        if (!gezielt) gezielt = figur_look::anpassen(person, lib);
        ap->add_library(art, gezielt);
    }
    // The name is read from the unaimed library but played from the aimed one, so this relies on
    // re-aiming to keep clip names.
    const std::string clip = lib->has(CLIP) ? std::string(CLIP) : lib->entries().front().first;
    ap->play(art + "/" + clip, 0.0);
    // People of one kind start at different points, so a crowd does not move in step.
    ap->seek(double(zufall().randf()) * ap->current_animation_length(), true);
    return ap;
}

}  // namespace spiel

// Clip loading from model files, re-aiming at a figure's bones and pinning in place.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/animation_library.hpp"
#include "engine/anim/animation_player.hpp"
#include "engine/anim/clip_retarget.hpp"
#include "engine/anim/model_importer.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/asset_lookup.hpp"
#include "game/figur/figur_look.hpp"
#include "tests/fixtures/anim/gltf_writer.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::figur_look;

namespace {

// "Figur" / "Armature" / "Skeleton" with a hips and a left-arm bone of the given prefix.
struct skelett_figur {
    // The struct owns the whole node tree through this member, while sk is only a plain pointer
    // into it and stays valid as long as the struct lives.
    engine::node_3d figur{"Figur"};
    engine::skeleton* sk = nullptr;
    explicit skelett_figur(const std::string& prefix) {
        auto* arm = figur.make_child<engine::node_3d>("Armature");
        sk = arm->make_child<engine::skeleton>("Skeleton");
        // The prefix is put straight in front of the bone name: "mixamorig_" gives
        // "mixamorig_Hips" and an empty prefix gives a bare "Hips".
        int hips = sk->add_bone(prefix + "Hips");
        sk->add_bone(prefix + "LeftArm", hips);
    }
};

// Builds a library holding one clip with a single track, so track 0 is the one the tests read back
// to see where its path points.
std::shared_ptr<engine::animation_library> one_track_library(const std::string& path) {
    auto clip = std::make_shared<engine::animation>("mixamo_com", 1.f);
    int t = clip->add_track(engine::track_type::rotation, path);
    clip->insert_key(t, 0.f, glm::quat(1, 0, 0, 0));
    auto lib = std::make_shared<engine::animation_library>();
    lib->add("mixamo_com", clip);
    return lib;
}

}  // namespace

// A track path is a node path, a colon and a bone name. For the first row,
// "Other/Node:mixamorig1:LeftArm" is cut into node and bone "mixamorig1:LeftArm"; the clip's
// prefix goes, the figure's "mixamorig_" comes in, and the node part becomes the way from the
// figure to its skeleton.
TEST(look_anpassen, aims_tracks_at_the_figures_skeleton_and_bone_prefix) {
    struct fall {
        const char* prefix;
        const char* track;
        const char* erwartet;
    };
    // The fourth row's bone carries no mixamorig prefix, so its name is kept whole and does not
    // get the figure's prefix either.
    const fall faelle[] = {
        {"mixamorig_", "Other/Node:mixamorig1:LeftArm", "Armature/Skeleton:mixamorig_LeftArm"},
        {"", "Other/Node:mixamorig1:LeftArm", "Armature/Skeleton:LeftArm"},
        {"mixamorig:", "Clip/Armature/Skeleton:mixamorig_LeftArm", "Armature/Skeleton:mixamorig:LeftArm"},
        {"mixamorig:", "Other:Bone:With:Colons", "Armature/Skeleton:Bone:With:Colons"},  // split at the first colon
        {"mixamorig_", "Some/Node", "Some/Node"},                                        // a node track stays
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.prefix) + " / " + f.track);
        skelett_figur fig(f.prefix);
        auto quelle = one_track_library(f.track);
        auto lib = figur_look::anpassen(&fig.figur, quelle);
        ASSERT_TRUE(lib);
        // The same clips can be aimed at several figures with different prefixes, so the result
        // has to be a library of its own.
        EXPECT_NE(lib, quelle);
        EXPECT_EQ(lib->names(), quelle->names());
        EXPECT_EQ(lib->get("mixamo_com")->track_path(0), f.erwartet);
        // A copy of the library alone would still share its clips, and the source's track would
        // then show the new path here.
        EXPECT_EQ(quelle->get("mixamo_com")->track_path(0), f.track);  // deep copies
    }
    // Without a skeleton the library comes back as it is.
    engine::node_3d kahl("Kahl");
    auto quelle = one_track_library("X:mixamorig:Hips");
    // Comparing the pointers shows that no copy is made here; a null library likewise comes back
    // as null.
    EXPECT_EQ(figur_look::anpassen(&kahl, quelle), quelle);
    EXPECT_EQ(figur_look::anpassen(&kahl, nullptr), nullptr);
}

TEST(look_im_stand, hips_keep_the_first_keys_x_and_z_and_their_own_height) {
    auto clip = std::make_shared<engine::animation>("mixamo_com", 1.f);
    int hips = clip->add_track(engine::track_type::position, "Armature/Skeleton:mixamorig:Hips");
    clip->insert_key(hips, 0.f, glm::vec3(0.1f, 1.0f, 0.2f));
    clip->insert_key(hips, 0.5f, glm::vec3(0.6f, 0.9f, 1.2f));
    clip->insert_key(hips, 1.f, glm::vec3(1.1f, 1.1f, 2.2f));
    // The arm has a position track too, so the test shows that the bone decides what is pinned and
    // not the kind of track.
    int arm = clip->add_track(engine::track_type::position, "Armature/Skeleton:mixamorig:LeftArm");
    clip->insert_key(arm, 0.f, glm::vec3(0.f));
    clip->insert_key(arm, 1.f, glm::vec3(1.f, 2.f, 3.f));
    auto lib = std::make_shared<engine::animation_library>();
    lib->add("mixamo_com", clip);

    auto fest = figur_look::im_stand(lib);
    ASSERT_TRUE(fest);
    auto c = fest->get("mixamo_com");
    // Key 1 was (0.6, 0.9, 1.2): x and z are replaced by 0.1 and 0.2 from key 0, and y keeps its
    // 0.9, so the body still bobs but no longer travels.
    EXPECT_EQ(c->key_vector(hips, 1), glm::vec3(0.1f, 0.9f, 0.2f));
    EXPECT_EQ(c->key_vector(hips, 2), glm::vec3(0.1f, 1.1f, 0.2f));
    EXPECT_EQ(c->key_vector(arm, 1), glm::vec3(1.f, 2.f, 3.f));         // other bones still move
    EXPECT_EQ(clip->key_vector(hips, 2), glm::vec3(1.1f, 1.1f, 2.2f));  // the source is untouched
    EXPECT_EQ(figur_look::im_stand(nullptr), nullptr);
}

TEST(look_bibliothek, copies_a_scenes_clips_without_reset_named_after_the_last_slash) {
    temp_folder dir;
    fixture::gltf_document d;
    int arm = d.add_node({.name = "Armature"});
    int hips = d.add_node({.name = "mixamorig:Hips", .t = {0, 1, 0}}, arm);
    // The three clips differ only in name: "RESET" is to be dropped, "Ebene/nicken" to lose its
    // part before the slash, and "winken" to stay. Two keys at 0 and 1 second, three numbers each,
    // make a clip one second long.
    for (const char* name : {"RESET", "Ebene/nicken", "winken"})
        d.animations.push_back({name, {{hips, "translation", {0, 1}, {0, 1, 0, 0, 1.2f, 0}}}});
    const std::string path = (dir / "clips.glb").string();
    ASSERT_TRUE(d.write_glb(path));

    auto lib = figur_look::bibliothek(path);
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->names(), (std::vector<std::string>{"nicken", "winken"}));
    // Copies, not the model's own clips.
    auto proto = engine::model_importer::load(path);
    // The importer's model keeps its own clip objects, so handing those out would let a figure's
    // changes leak into the model.
    EXPECT_NE(lib->get("winken"), proto->clips->get("winken"));
    EXPECT_FLOAT_EQ(lib->get("winken")->length(), 1.f);
    // Each call hands out its own copies: a change to one library reaches no other.
    lib->get("winken")->set_length(5.f);
    // Both kinds of change are tried, one to a clip and one to the list of clips; the next call
    // must show neither.
    lib->remove("nicken");
    auto wieder = figur_look::bibliothek(path);
    EXPECT_EQ(wieder->names(), (std::vector<std::string>{"nicken", "winken"}));
    EXPECT_FLOAT_EQ(wieder->get("winken")->length(), 1.f);
    // Once the file is gone, there is nothing to load.
    std::filesystem::remove(path);
    // The same path has loaded twice by now, so this also shows that an earlier result is not
    // handed out for a file that no longer exists.
    EXPECT_EQ(figur_look::bibliothek(path), nullptr);

    // A scene without any clips gives an empty library.
    fixture::gltf_document leer;
    leer.add_node({.name = "Nur"});
    ASSERT_TRUE(leer.write_glb((dir / "leer.glb").string()));
    auto nichts = figur_look::bibliothek((dir / "leer.glb").string());
    // An empty library and a null one mean different things: the file was read but holds no clips,
    // or there was no model to read.
    ASSERT_TRUE(nichts);
    EXPECT_TRUE(nichts->empty());

    // Missing files and files that are no model give none.
    EXPECT_EQ(figur_look::bibliothek((dir / "fehlt.fbx").string()), nullptr);
    EXPECT_EQ(figur_look::bibliothek("figuren/fehlt.fbx"), nullptr);
    // The file name looks like a model but the content is plain text, so the failure has to come
    // from reading it.
    temp_folder::write(dir / "notiz.fbx", "kein modell");
    EXPECT_EQ(figur_look::bibliothek((dir / "notiz.fbx").string()), nullptr);
}

TEST(look_bibliothek, reads_the_asset_packs_clip_files_by_asset_name) {
    if (!engine::asset_lookup::exists("figuren/run.fbx")) GTEST_SKIP() << "asset pack not present";
    auto lib = figur_look::bibliothek("figuren/run.fbx");
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->names(), std::vector<std::string>{"mixamo_com"});
    EXPECT_GT(lib->get("mixamo_com")->track_count(), 10);
    // A picture is no model: skipped.
    if (engine::asset_lookup::exists("texturen/blut.png")) {
        EXPECT_EQ(figur_look::bibliothek("texturen/blut.png"), nullptr);
    }
}

TEST(look_bewegungen, loads_idle_and_the_named_files_re_aimed_into_the_figures_player) {
    if (!engine::asset_lookup::exists("figuren/zahra.fbx")) GTEST_SKIP() << "asset pack not present";
    auto proto = engine::model_importer::load(engine::asset_lookup::find("figuren/zahra.fbx")->string());
    ASSERT_TRUE(proto);
    engine::scene_tree tree;
    auto* fig = tree.root()->add_child(proto->instantiate());
    // Looked up before the clips are loaded, because afterwards a player exists in either case and
    // could not be told from a new one.
    auto* eigener = fig->find_child_of_type<engine::animation_player>(false);

    // The unknown name stands between two real ones to show that a missing file does not stop
    // those after it. "idle" is not asked for and is still expected below.
    auto* ap = figur_look::bewegungen_laden(fig, {"hit", "gibt_es_nicht", "run"});
    ASSERT_NE(ap, nullptr);
    if (eigener) {
        EXPECT_EQ(ap, eigener);  // the figure's own player is used
    }
    EXPECT_EQ(ap->parent(), fig);
    // Each file becomes a library under its own file name. The clips inside are all called
    // "mixamo_com", so only the library name, as in "run/mixamo_com", tells them apart.
    for (const char* lib : {"idle", "hit", "run"}) EXPECT_TRUE(ap->has_library(lib)) << lib;
    EXPECT_FALSE(ap->has_library("gibt_es_nicht"));
    EXPECT_EQ(ap->get_library("idle")->names(), std::vector<std::string>{"mixamo_com"});

    auto* sk = fig->find_child_of_type<engine::skeleton>();
    const std::string vorne = engine::track_node_path(*fig, *sk) + ":";
    for (const char* lib : {"idle", "hit", "run"})
        for (auto& t : ap->get_library(lib)->get("mixamo_com")->tracks())
            ASSERT_EQ(t.path.rfind(vorne, 0), 0u) << t.path;

    int knie = sk->find_bone("mixamorig:LeftLeg");
    // The rest rotation is copied before playing, since the seek below overwrites the bone's pose.
    glm::quat ruhe = sk->bone_pose(knie).rotation;
    ASSERT_TRUE(ap->play("run/mixamo_com"));
    ap->seek(ap->current_animation_length() * 0.25, true);
    // No frame runs between the seek and this reading, so the seek itself must have posed the
    // bones. The product is the turn away from rest; tracks that missed the skeleton would leave
    // it at zero, below the 0.05 radians asked for.
    EXPECT_GT(glm::angle(ruhe * glm::inverse(sk->bone_pose(knie).rotation)), 0.05f);

    // A second call reuses the player.
    size_t kinder = fig->child_count();
    EXPECT_EQ(figur_look::bewegungen_laden(fig, {}), ap);
    EXPECT_EQ(fig->child_count(), kinder);
}

TEST(look_bewegungen, a_figure_without_a_player_gets_one_and_missing_files_are_left_out) {
    temp_folder leer;
    engine::asset_lookup::set_roots_override({leer.path});
    engine::node_3d fig("Figur");
    auto* ap = figur_look::bewegungen_laden(&fig, {"run"});
    // The roots are shared by the whole program, so they are put back before the first ASSERT,
    // which could leave the test early and keep later ones from finding their assets.
    engine::asset_lookup::set_roots_override({});
    ASSERT_NE(ap, nullptr);
    EXPECT_EQ(ap->parent(), &fig);
    // Even "idle" is absent here, yet the figure still gets a player, so callers can rely on one
    // without any clip files.
    EXPECT_TRUE(ap->library_names().empty());
    EXPECT_EQ(figur_look::bewegungen_laden(nullptr, {"run"}), nullptr);
}

/*
 * Puts enemies on the test ground and checks what they have become after entering the tree: values
 * scaled by type, labels, bars, signs, clip names, weapon and model. A test's settings are applied
 * before the enemy enters, so it writes base values and reads the finished ones off the enemy. The
 * boss bar and the weapon in the hand are read only after a frame has passed. The skeleton tests
 * hang a small chain of bones into the figure before entry, and the spine bend is driven by the
 * fake clock instead of frames. The heroine stands 40 m away in each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/bone_attachment.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/platform/clock.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/label_3d.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_bar.hpp"
#include "game/gegner/treffer_biegung.hpp"
#include "tests/game/gegner/gegner_testboden.hpp"

class gegner_eintritt : public gegner_testboden {};

TEST_F(gegner_eintritt, TypesMultiplyOnceAndLabelTheEnemy) {
    sie({0, 0, 40});
    struct fall {
        const char* typ;
        float leben, schaden, tempo;
        const char* text;
    };
    // All rows start from 110 health, 8 damage and 3.4 speed, so the numbers show each type's
    // factors. The quick one has 0.8, 0.75 and 1.45 (88, 6, 4.93), the "schlaeger" 1.15 health and
    // 0.85 speed, and the last two 1.1 health only.
    const fall FAELLE[] = {
        {"normal", 110, 8, 3.4f, nullptr},
        {"flink", 88, 6, 4.93f, "Flink"},
        {"schlaeger", 126.5f, 8, 2.89f, "Schläger"},
        {"blocker", 121, 8, 3.4f, "Blocker"},
        {"architekt", 121, 8, 3.4f, "DER ARCHITEKT"},
    };
    for (const auto& f : FAELLE) {
        SCOPED_TRACE(f.typ);
        auto* g = feind({0, 0, 0}, f.typ, [](spiel::gegner& e) {
            e.max_leben = 110, e.schaden = 8, e.lauf_tempo = 3.4f, e.groesse = 1.02f;
        });
        EXPECT_NEAR(g->max_leben, f.leben, 1e-3);
        // Only the maximum was set, so the current health must have been filled from the
        // multiplied value on entry.
        EXPECT_FLOAT_EQ(g->leben, g->max_leben);
        EXPECT_NEAR(g->schaden, f.schaden, 1e-4);
        EXPECT_NEAR(g->lauf_tempo, f.tempo, 5e-3);
        EXPECT_TRUE(g->is_in_group("gegner"));
        auto* schild = g->typ_schild();
        if (f.text) {
            ASSERT_NE(schild, nullptr);
            EXPECT_EQ(schild->text(), f.text);
            EXPECT_NEAR(schild->position().y, 2.45f * 1.02f, 1e-5);
        } else {
            // A plain enemy has no type label at all, so code that uses typ_schild() has to expect
            // null.
            EXPECT_EQ(schild, nullptr);
        }
        ASSERT_NE(g->warn_schild(), nullptr);
        EXPECT_FALSE(g->warn_schild()->visible());
        EXPECT_NEAR(g->warn_schild()->position().y, 2.9f * 1.02f, 1e-5);
        // The default figure carries the size; the head bar stands at 2.25 x size.
        EXPECT_NEAR(g->figur->scale().x, 1.02f, 1e-6);
        EXPECT_NEAR(g->lebens_balken()->global_position().y, 2.25f * 1.02f, 1e-4);
        // Taking the enemy out hands back its ownership, and the reset frees it at once without
        // waiting for a frame. The next row can then stand on the same spot alone.
        tree.root()->remove_child(g).reset();
    }
}

// Two size limits are bracketed here: 1.08 already turns the head bar gold but brings no boss bar,
// while 1.1 brings one. The "architekt" gets a boss bar without any size being set.
TEST_F(gegner_eintritt, BarsGoldForBigAndBossBarFromSize) {
    sie({0, 0, 40});
    auto farbe = [](spiel::gegner* g) {
        // The cast is unchecked, so the head bar's override has to be a standard_material.
        return std::static_pointer_cast<engine::standard_material>(g->lebens_balken()->material_override())->albedo;
    };
    auto* klein = feind({0, 0, 0}, "normal");
    auto* mittel = feind({3, 0, 0}, "schlaeger", [](spiel::gegner& e) { e.groesse = 1.08f; });
    auto* boss = feind({6, 0, 0}, "schlaeger", [](spiel::gegner& e) { e.groesse = 1.1f; });
    auto* umbenannt = feind({9, 0, 0}, "flink", [](spiel::gegner& e) { e.groesse = 1.2f; });
    umbenannt->typ_schild()->set_text("Nyx");  // a squad's spawner renames right after adding
    auto* architekt = feind({12, 0, 0}, "architekt");
    EXPECT_NEAR(farbe(klein).r, 1.0f, 1e-6);
    EXPECT_NEAR(farbe(klein).g, 0x4a / 255.f, 1e-6);
    EXPECT_NEAR(farbe(mittel).g, 0xc2 / 255.f, 1e-6);
    // The rename comes before this frame and must still reach the boss bar, which shows the
    // label's text in capitals: "Nyx" becomes "NYX", and the umlaut in "Schläger" is raised as
    // well.
    frame();
    EXPECT_EQ(klein->boss_leiste(), nullptr);
    EXPECT_EQ(mittel->boss_leiste(), nullptr);
    ASSERT_NE(boss->boss_leiste(), nullptr);
    EXPECT_EQ(boss->boss_leiste()->layer(), 6);
    EXPECT_EQ(boss->boss_leiste()->template get_node_as<engine::label>("Name")->text(), "SCHLÄGER");
    EXPECT_EQ(umbenannt->boss_leiste()->template get_node_as<engine::label>("Name")->text(), "NYX");
    EXPECT_EQ(architekt->boss_leiste()->template get_node_as<engine::label>("Name")->text(), "DER ARCHITEKT");

    // The bar follows the health and goes with the knock-out.
    EXPECT_TRUE(boss->nehme_schaden(50, {}, 0, true));
    // The type's factor makes 115 out of the default 100 health, and the hit of 50 leaves 65, so
    // the boss bar stands at about 56.5 percent.
    EXPECT_NEAR(boss->boss_balken()->value(), 100.0 * (115 - 50) / 115.0, 1e-3);
    const float anteil = (115.f - 50.f) / 115.f;
    EXPECT_NEAR(boss->lebens_balken()->scale().x, anteil, 1e-5);
    // Scaling shrinks the bar about its middle. Moving it left by half of the lost share, here
    // about 0.217, keeps its left end in place.
    EXPECT_NEAR(boss->lebens_balken()->position().x, -(1 - anteil) * 0.5f, 1e-5);
    boss->nehme_schaden(500, {}, 0, true);
    EXPECT_EQ(boss->boss_leiste(), nullptr);
    frame();
    // The pointer is cleared with the hit itself, while the node is looked for only after a frame.
    EXPECT_EQ(boss->get_node("BossLeiste"), nullptr);
}

// Flight starts below 40 of 100 health and the hit of 70 leaves 30. The enemy then counts as tot
// with health left, so tot must not be read as health 0.
TEST_F(gegner_eintritt, FleeingBossTakesItsBarAlong) {
    sie({0, 0, 40});
    auto* boss = feind({0, 0, 0}, "normal", [](spiel::gegner& e) { e.groesse = 1.2f, e.flieht_bei = 0.4f; });
    frame();
    ASSERT_NE(boss->boss_leiste(), nullptr);
    EXPECT_TRUE(boss->nehme_schaden(70, {1, 0, 0}, 0, true));
    EXPECT_TRUE(boss->tot);
    EXPECT_GT(boss->leben, 0.f);
    EXPECT_EQ(boss->boss_leiste(), nullptr);  // no stale bar while it runs off with health left
}

// The first sign would hide at 0.95 s. The second priority sign comes at 0.5 s and runs for 0.6 s,
// to 1.1 s. The look at 1.0 s therefore falls after the first hide time and before the second, and
// the one at 1.2 s after both. Once the sign is hidden, its priority is over too and a plain sign
// shows again.
TEST_F(gegner_eintritt, SignPriorityAndSequence) {
    sie({0, 0, 40});
    auto* g = feind({0, 0, 0});
    auto* schild = g->warn_schild();
    g->warnzeichen("!!", {1, 0.2f, 0.15f}, 0.95f, true);
    EXPECT_EQ(schild->text(), "!!");
    EXPECT_TRUE(schild->visible());
    sekunden(0.5);
    g->warnzeichen("Block", {0.5f, 0.75f, 1}, 0.4f);
    EXPECT_EQ(schild->text(), "!!");  // held off by the priority sign
    g->warnzeichen("BLOCK!", {1, 0.85f, 0.15f}, 0.6f, true);
    EXPECT_EQ(schild->text(), "BLOCK!");  // a second priority sign replaces it at once
    sekunden(0.5);
    EXPECT_TRUE(schild->visible());  // the first sign's hide belongs to an older number
    sekunden(0.2);
    EXPECT_FALSE(schild->visible());
    g->warnzeichen("Block", {0.5f, 0.75f, 1}, 0.4f);
    EXPECT_EQ(schild->text(), "Block");
}

TEST_F(gegner_eintritt, ClipNamesAndEntryPose) {
    sie({0, 0, 40});
    auto* g = feind({0, 0, 0});
    EXPECT_EQ(g->bewegung(""), "mixamo_com");  // the scene's default library
    EXPECT_EQ(g->bewegung("hit"), "hit/mixamo_com");
    g->anim->add_library("tanz", clip_bibliothek(1.f, "Take 001"));
    // The clip's name is read from the library, not assumed to be "mixamo_com". Clips of the
    // default library carry no prefix, the others are written as library/clip.
    EXPECT_EQ(g->bewegung("tanz"), "tanz/Take 001");
    EXPECT_EQ(g->anim->current_animation(), "mixamo_com");
    EXPECT_EQ(g->anim->get_animation("run/mixamo_com")->get_loop_mode(), engine::loop_mode::linear);
    g->anim->add_library("idle", clip_bibliothek(2.f));
    EXPECT_EQ(g->bewegung(""), "idle/mixamo_com");  // a library "idle" wins over the default
}

// A hand-made skeleton in the stand-in figure: hips, spine, head and a right hand.
static engine::skeleton* skelett_geben(spiel::gegner& g, float skala) {
    auto* sk = g.get_node("Figur")->as_node_3d()->make_child<engine::skeleton>("Skeleton");
    sk->set_scale(glm::vec3(skala));
    engine::bone_transform hoch;
    // Dividing by the scale keeps the figure the same height in the world. At 0.01 the offset is
    // 50 units, which the skeleton shrinks back to 0.5 m, so the hips sit at 0.5 m, the spine at 1
    // m, and the head and hand at 1.5 m.
    hoch.position = {0, 0.5f / skala, 0};
    int h = sk->add_bone("mixamorig:Hips", -1, hoch);
    int w = sk->add_bone("mixamorig:Spine1", h, hoch);
    sk->add_bone("mixamorig:Head", w, hoch);
    sk->add_bone("mixamorig:RightHand", w, hoch);
    return sk;
}

TEST_F(gegner_eintritt, WeaponKeepsItsTrueSizeOnAScaledSkeleton) {
    sie({0, 0, 40});
    auto g = spiel::gegner::machen();
    g->art = "messer";
    auto* sk = skelett_geben(*g, 0.01f);
    auto* e = tree.root()->add_child(std::move(g));
    EXPECT_EQ(sk->get_node("Waffenhand"), nullptr);  // attached at the end of the first frame
    frame();
    auto* hand = sk->get_node_as<engine::bone_attachment>("Waffenhand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->bone_name(), "mixamorig:RightHand");
    auto* klinge = hand->get_node_as<engine::mesh_instance>("Waffe");
    ASSERT_NE(klinge, nullptr);
    // The hand inherits the skeleton's 0.01, so the weapon needs a scale of 100 to come out at its
    // true size. Its offsets are stretched in the same way: 10 and 3 units are 0.1 m and 0.03 m in
    // the world.
    EXPECT_NEAR(klinge->scale().x, 100.f, 1e-3);
    EXPECT_NEAR(klinge->position().y, 10.f, 1e-3);
    EXPECT_NEAR(klinge->position().z, 3.f, 1e-3);
    // Without a right hand there is no visible weapon; the knife's effect stays.
    auto* ohne = feind({3, 0, 0}, "normal", [](spiel::gegner& x) { x.art = "anfuehrer"; });
    frame();
    std::vector<engine::bone_attachment*> haende;
    ohne->find_children_of_type(haende);
    EXPECT_TRUE(haende.empty());
    EXPECT_TRUE(e->is_inside_tree());
}

TEST_F(gegner_eintritt, SpineBendTipsWithTheBlowAndStraightensAfterAThirdOfASecond) {
    sie({0, 0, 40});
    auto g = spiel::gegner::machen();
    auto* sk = skelett_geben(*g, 1.f);
    tree.root()->add_child(std::move(g));
    auto* e = tree.root()->get_node_as<spiel::gegner>("Gegner");
    const int kopf = sk->find_bone("mixamorig:Head");
    // The pose has to be worked out once before the rest position of the head can be read.
    sk->update();
    const glm::vec3 ruhe = glm::vec3(sk->bone_global_pose(kopf)[3]);
    e->treffer_biegen({1, 0, 0}, 2);
    ASSERT_NE(e->biegung, nullptr);
    // The bend sits on the spine bone. The head hangs below it and is carried along, which is why
    // the test measures the head.
    EXPECT_EQ(e->biegung->knochen, sk->find_bone("mixamorig:Spine1"));
    engine::clock::advance_fake_ms(150);
    sk->update();
    glm::vec3 gebogen = glm::vec3(sk->bone_global_pose(kopf)[3]);
    EXPECT_GT(gebogen.x - ruhe.x, 0.15f);  // tipped along the blow
    // Together with the 150 ms before, this makes 350 ms, just past the third of a second. The
    // angle must be exactly 0 by then, not merely small.
    engine::clock::advance_fake_ms(200);
    sk->update();
    glm::vec3 gerade = glm::vec3(sk->bone_global_pose(kopf)[3]);
    EXPECT_NEAR(glm::distance(gerade, ruhe), 0.f, 1e-5);
    EXPECT_EQ(e->biegung->winkel, 0.f);
}

TEST_F(gegner_eintritt, ModelFromThePackIsNotScaledButItsBarsAre) {
    const auto pack = std::filesystem::path(VESK_FIXTURES) / "../../assets";
    // The pack need not be present on every machine, so the test is skipped without it.
    if (!std::filesystem::exists(pack / "figuren/david.fbx")) GTEST_SKIP() << "asset pack not present";
    engine::asset_lookup::set_roots_override({pack});
    sie({0, 0, 40});
    auto* g = feind({0, 0, 0}, "schlaeger", [](spiel::gegner& e) { e.modell = "david", e.groesse = 1.2f; });
    // The pack's model keeps scale 1 at size 1.2, but the signs still follow the size: 2.45 x 1.2
    // = 2.94 m and 2.9 x 1.2 = 3.48 m.
    EXPECT_NEAR(g->figur->scale().x, 1.f, 1e-6);
    EXPECT_EQ(g->figur->name(), "Figur");
    EXPECT_EQ(g->get_node("Figur")->find_child_of_type<engine::skeleton>() != nullptr, true);
    EXPECT_NEAR(g->typ_schild()->position().y, 2.45f * 1.2f, 1e-5);
    EXPECT_NEAR(g->warn_schild()->position().y, 2.9f * 1.2f, 1e-5);
    for (const char* bib : {"hit", "tod", "run", "punch"}) EXPECT_GT(g->clip_laenge(bib), 0.1f) << bib;
    EXPECT_TRUE(g->anim->has_library("idle"));
    EXPECT_EQ(g->anim->current_animation(), "idle/mixamo_com");
    // A missing model keeps the default figure, scaled.
    auto* ohne = feind({3, 0, 0}, "normal", [](spiel::gegner& e) { e.modell = "niemand", e.groesse = 1.2f; });
    EXPECT_NEAR(ohne->figur->scale().x, 1.2f, 1e-6);
}

// Controls show their German text through the active translation and redo it on a switch.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/translation_service.hpp"

using namespace engine;

namespace {

// A small dictionary that counts its lookups, so tests can tell a cached text from a new question.
// Unknown texts come back unchanged. std::less<> lets find() take the string_view without building
// a string.
struct table : translator {
    std::map<std::string, std::string, std::less<>> rows{{"Weiter", "Continue"}, {"Stufe 3", "Level 3"}};
    int asked = 0;
    std::string translate(std::string_view s) override {
        ++asked;
        auto it = rows.find(s);
        return it == rows.end() ? std::string(s) : it->second;
    }
};

struct translation : ::testing::Test {
    scene_tree tree;
    gui ui{tree};
    translation_service lang;
    table en;
    canvas_layer* layer = nullptr;
    void SetUp() override {
        tree.set_service(&lang);
        // The service gets only a pointer; the table stays a member of the fixture.
        lang.add_translator("en", &en);
        layer = tree.root()->make_child<canvas_layer>("l", 1);
    }
};

TEST_F(translation, german_shows_as_written_and_asks_nobody) {
    auto* l = layer->make_child<label>("Weiter");
    EXPECT_EQ(l->shown_text(), "Weiter");
    EXPECT_EQ(lang.tr("Weiter"), "Weiter");
    // German is the language the texts are written in, so the lookup is skipped altogether.
    EXPECT_EQ(en.asked, 0);
}

TEST_F(translation, switching_locale_retranslates_both_ways) {
    auto* l = layer->make_child<label>("Stufe 3");
    auto* b = layer->make_child<button>("Weiter");
    std::vector<std::string> notices;
    lang.locale_changed.connect([&](const std::string& c) { notices.push_back(c); });
    lang.set_locale("en");
    EXPECT_EQ(l->shown_text(), "Level 3");
    EXPECT_EQ(b->shown_text(), "Continue");
    l->set_text("Weiter");
    EXPECT_EQ(l->shown_text(), "Continue");
    // Going back works only because the controls keep the written text beside the translated one.
    lang.set_locale("de");
    EXPECT_EQ(l->shown_text(), "Weiter");
    EXPECT_EQ(b->shown_text(), "Weiter");
    lang.set_locale("fr");  // no translator: as written
    EXPECT_EQ(l->shown_text(), "Weiter");
    // A locale without a translator is announced as well.
    EXPECT_EQ(notices, (std::vector<std::string>{"en", "de", "fr"}));
}

TEST_F(translation, per_control_switch_and_cached_lookups) {
    auto* l = layer->make_child<label>("Weiter");
    auto* fixed = layer->make_child<label>("Weiter");
    fixed->set_auto_translate(false);  // composed and translated by the game itself
    lang.set_locale("en");
    EXPECT_EQ(fixed->shown_text(), "Weiter");
    EXPECT_EQ(l->shown_text(), "Continue");
    // Taken after the first lookup in English, so the loop below can only hit the cached text.
    int before = en.asked;
    for (int i = 0; i < 10; ++i) (void)l->shown_text();
    EXPECT_EQ(en.asked, before);  // an unchanged text is not looked up again
    // Re-applying the same locale redoes every text (the game applies it at every start-up).
    lang.set_locale("en");
    (void)l->shown_text();
    // Just one more question: the label asks again, while the fixed one never does.
    EXPECT_EQ(en.asked, before + 1);
}

TEST_F(translation, label_upper_case_applies_after_translation) {
    auto* l = layer->make_child<label>("Weiter");
    l->set_uppercase(true);
    EXPECT_EQ(l->shown_text(), "WEITER");
    lang.set_locale("en");
    // Upper-casing first would look up "WEITER", which the table does not have, and the text would
    // stay German.
    EXPECT_EQ(l->shown_text(), "CONTINUE");
}

}  // namespace

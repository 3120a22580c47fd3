/*
 * Builds small node trees and drives them by hand through frame and physics calls, then compares
 * what the nodes recorded with the expected result. A probe counts its callbacks and can write
 * them to a log, while other small node types free or create siblings in the middle of a pass.
 * Much of the behaviour under test is deferred: queued frees, deferred calls and scene changes
 * take effect through process_frame, so several tests look at the state both before and after that
 * call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_tree.hpp"

using namespace engine;

namespace {

// Records every hook call in a shared log, by name.
struct probe : node {
    // The log is borrowed and must outlive each probe that writes to it. With null the counters
    // still run and note() records nothing.
    explicit probe(std::string n, std::vector<std::string>* log = nullptr) : node(std::move(n)), log_(log) {}
    void enter_tree() override { note("enter"); }
    void ready() override { note("ready"); }
    void exit_tree() override { note("exit"); }
    void process(double dt) override {
        ++frames;
        last_dt = dt;
        note("process");
    }
    // Steps are counted apart from frames and leave no log entry, so the two kinds of pass can be
    // checked separately.
    void physics_process(double dt) override {
        ++steps;
        last_step = dt;
    }
    void note(const char* what) {
        if (log_) log_->push_back(name() + ":" + what);
    }
    int frames = 0, steps = 0;
    double last_dt = 0, last_step = 0;
    std::vector<std::string>* log_;
};

}  // namespace

TEST(scene_tree, paths_lookups_and_groups) {
    scene_tree tree;
    auto* umgebung = tree.root()->make_child<node>("Umgebung");
    auto* stadt = umgebung->make_child<node>("Stadt");
    auto* verkehr = stadt->make_child<probe>("Verkehr");
    EXPECT_EQ(tree.get_node("Umgebung/Stadt/Verkehr"), verkehr);
    EXPECT_EQ(verkehr->get_node(".."), stadt);
    // From Verkehr, ".." is Stadt and "../.." is Umgebung, whose child Stadt is then looked up by
    // name.
    EXPECT_EQ(verkehr->get_node("../../Stadt"), stadt);
    // A leading slash makes the path absolute, and it then has to name the root itself. Paths
    // given to the tree start below the root.
    EXPECT_EQ(verkehr->get_node("/root/Umgebung"), umgebung);
    // A missing segment in the middle and a segment below a leaf both end in null.
    EXPECT_EQ(tree.get_node("Umgebung/Fehlt/Verkehr"), nullptr);
    EXPECT_EQ(tree.get_node("Umgebung/Stadt/Verkehr/Mehr"), nullptr);
    EXPECT_EQ(tree.root()->find_child("Verkehr"), verkehr);
    // With false the search stops at direct children, and Verkehr sits three levels down.
    EXPECT_EQ(tree.root()->find_child("Verkehr", false), nullptr);
    EXPECT_EQ(tree.root()->find_child_of_type<probe>(), verkehr);
    EXPECT_EQ(verkehr->path(), "/root/Umgebung/Stadt/Verkehr");

    // Groups keep the order in which members joined; a node outside the tree is no member.
    auto* a = stadt->make_child<node>("a");
    auto* b = stadt->make_child<node>("b");
    // The younger sibling joins first, so {b, a} can come from join order but not from child
    // order. The second add of a must not list it twice.
    b->add_to_group("gegner");
    a->add_to_group("gegner");
    a->add_to_group("gegner");
    EXPECT_EQ(tree.group_members("gegner"), (std::vector<node*>{b, a}));
    EXPECT_EQ(tree.first_in_group("gegner"), b);
    // The group has members, but none of them is a probe.
    EXPECT_EQ(tree.first_in_group_as<probe>("gegner"), nullptr);
    // remove_child hands ownership to the caller, so b lives on outside the tree and remembers its
    // group. Coming back counts as a new join, which moves it from before a to after it.
    auto detached = stadt->remove_child(b);
    EXPECT_EQ(tree.group_members("gegner"), (std::vector<node*>{a}));
    EXPECT_TRUE(detached->is_in_group("gegner"));
    stadt->add_child(std::move(detached));
    EXPECT_EQ(tree.group_members("gegner"), (std::vector<node*>{a, b}));
    a->remove_from_group("gegner");
    EXPECT_EQ(tree.first_in_group("gegner"), b);
    EXPECT_EQ(tree.first_in_group("niemand"), nullptr);
    EXPECT_EQ(tree.group_size("niemand"), 0u);
}

TEST(scene_tree, enter_ready_exit_order) {
    std::vector<std::string> log;
    scene_tree tree;
    auto p = std::make_unique<probe>("P", &log);
    // P is not in a tree yet, so adding C fires no hook. The whole sequence starts when P is added
    // to the root.
    p->make_child<probe>("C", &log);
    tree.root()->add_child(std::move(p));
    // Enter runs from parent to child and ready from child to parent, so a node's children are
    // ready before its own ready runs.
    EXPECT_EQ(log, (std::vector<std::string>{"P:enter", "C:enter", "C:ready", "P:ready"}));
    log.clear();
    // Holding the returned pointer keeps the same two nodes alive for the second add, which is
    // what shows that ready does not repeat.
    auto out = tree.root()->remove_child(tree.get_node("P"));
    EXPECT_EQ(log, (std::vector<std::string>{"C:exit", "P:exit"}));
    log.clear();
    tree.root()->add_child(std::move(out));
    // ready runs once in a node's life.
    EXPECT_EQ(log, (std::vector<std::string>{"P:enter", "C:enter"}));
}

// One row: the node's own mode, its parent's mode, and whether the node should run before and
// during a pause.
struct mode_case {
    process_mode own;
    process_mode parent;
    bool runs_unpaused;
    bool runs_paused;
};

class process_modes : public ::testing::TestWithParam<mode_case> {};

TEST_P(process_modes, under_pause) {
    auto c = GetParam();
    scene_tree tree;
    auto* parent = tree.root()->make_child<node>("Eltern");
    parent->set_process_mode(c.parent);
    auto* p = parent->make_child<probe>("P");
    p->set_process_mode(c.own);
    tree.process_frame(0.016);
    tree.physics_frame(0.016);
    // One frame and one step have passed, so each counter is 1 if the node ran and 0 if not.
    EXPECT_EQ(p->frames == 1, c.runs_unpaused);
    EXPECT_EQ(p->steps == 1, c.runs_unpaused);
    EXPECT_EQ(p->can_process(), c.runs_unpaused);
    tree.set_paused(true);
    tree.process_frame(0.016);
    tree.physics_frame(0.016);
    // The count that proves a paused run depends on the first frame. A pausable node stays at 1
    // and misses 2, while a when_paused node goes from 0 to 1.
    EXPECT_EQ(p->frames == (c.runs_unpaused ? 2 : 1), c.runs_paused);
    EXPECT_EQ(p->can_process(), c.runs_paused);
}

// A mode set on the node itself wins over the parent's, and inherit takes the parent's. With
// inherit all the way up, the node behaves as pausable.
INSTANTIATE_TEST_SUITE_P(table, process_modes,
                         ::testing::Values(mode_case{process_mode::inherit, process_mode::inherit, true, false},
                                           mode_case{process_mode::pausable, process_mode::always, true, false},
                                           mode_case{process_mode::always, process_mode::pausable, true, true},
                                           mode_case{process_mode::when_paused, process_mode::inherit, false, true},
                                           mode_case{process_mode::disabled, process_mode::always, false, false},
                                           mode_case{process_mode::inherit, process_mode::always, true, true},
                                           mode_case{process_mode::inherit, process_mode::when_paused, false, true},
                                           mode_case{process_mode::inherit, process_mode::disabled, false, false}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

TEST(scene_tree, time_scale_scales_deltas_not_step_rate) {
    scene_tree tree;
    auto* p = tree.root()->make_child<probe>("P");
    tree.set_time_scale(0.25);
    tree.physics_frame(1.0 / 60);
    tree.process_frame(0.02);
    // The step passed in is 1/60 and the node receives a quarter of it. Likewise 0.02 becomes
    // 0.005, while real_delta() keeps the unscaled 0.02.
    EXPECT_DOUBLE_EQ(p->last_step, 0.25 / 60);
    EXPECT_DOUBLE_EQ(p->last_dt, 0.005);
    EXPECT_DOUBLE_EQ(tree.real_delta(), 0.02);
}

namespace {
// Frees a sibling (or itself) during the pass.
struct killer : node {
    using node::node;
    node* victim = nullptr;
    bool direct = false;
    void process(double) override {
        if (!victim) return;
        if (direct) {
            // The returned owner goes out of scope at the end of this block, which destroys the
            // victim while the tree's pass is still running.
            auto gone = victim->parent()->remove_child(victim);  // destroyed right here
        } else {
            victim->queue_free();
        }
        // After a direct free this pointer dangles, so it must be cleared before another frame
        // could follow it.
        victim = nullptr;
    }
};
}  // namespace

TEST(scene_tree, node_freed_during_iteration_is_skipped) {
    for (bool direct : {false, true}) {
        scene_tree tree;
        // The order of creation matters: K runs before V, so V is still ahead in the pass when it
        // is freed. W comes after V and shows that the pass carries on past the gap.
        auto* k = tree.root()->make_child<killer>("K");
        auto* v = tree.root()->make_child<probe>("V");
        // The -1 tells "the signal did not fire" from "fired with no frames run". The handler
        // reads the counter while V still exists.
        int v_frames_seen = -1;
        v->tree_exiting.connect([&] { v_frames_seen = v->frames; });
        auto* w = tree.root()->make_child<probe>("W");
        ref<probe> rv = v;
        k->victim = v;
        k->direct = direct;
        tree.process_frame(0.016);
        // Queued frees skip the rest of the pass too, and die at its end.
        EXPECT_EQ(v_frames_seen, 0) << "freed node still processed, direct=" << direct;
        EXPECT_FALSE(rv) << "direct=" << direct;
        EXPECT_EQ(w->frames, 1);
        EXPECT_EQ(tree.root()->child_count(), 2u);
    }
}

TEST(scene_tree, nodes_added_during_a_pass_start_next_frame) {
    struct spawner : node {
        using node::node;
        probe* made = nullptr;
        void process(double) override {
            // The new probe becomes a later sibling of the spawner, just where the running pass
            // could still reach it. The check on made keeps it to one probe over both frames.
            if (!made) made = parent()->make_child<probe>("neu");
        }
    };
    scene_tree tree;
    auto* s = tree.root()->make_child<spawner>("S");
    tree.process_frame(0.016);
    ASSERT_NE(s->made, nullptr);
    EXPECT_EQ(s->made->frames, 0);
    tree.process_frame(0.016);
    EXPECT_EQ(s->made->frames, 1);
}

TEST(scene_tree, deferred_calls_run_at_frame_end_and_skip_freed_owners) {
    scene_tree tree;
    auto* a = tree.root()->make_child<node>("A");
    auto* b = tree.root()->make_child<node>("B");
    std::vector<int> seen;
    a->call_deferred([&] { seen.push_back(1); });
    b->call_deferred([&] { seen.push_back(2); });
    tree.call_deferred([&] { seen.push_back(3); });
    // B is destroyed while its call is still queued, so 2 must not appear. The call queued on the
    // tree has no owning node and runs after A's, in the order queued.
    auto gone = tree.root()->remove_child(b);
    gone.reset();
    EXPECT_TRUE(seen.empty());
    tree.process_frame(0.016);
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}

TEST(scene_tree, signals_drop_receivers_that_are_gone) {
    scene_tree tree;
    engine::signal<int> s;
    auto* r = tree.root()->make_child<node>("R");
    int got = 0, plain = 0;
    // This connection is tied to R's life, the next one has no receiver. After emits of 2 and 5,
    // got stays at 2 and plain reaches 7.
    s.connect(r, [&](int v) { got += v; });
    s.connect([&](int v) { plain += v; });
    s.emit(2);
    r->queue_free();
    // queue_free() only marks R, so a frame has to pass before the second emit.
    tree.process_frame(0.016);
    s.emit(5);
    EXPECT_EQ(got, 2);
    EXPECT_EQ(plain, 7);
    EXPECT_EQ(s.count(), 1u);
    int once = 0;
    s.connect_once([&](int) { ++once; });
    s.emit(0);
    s.emit(0);
    EXPECT_EQ(once, 1);
}

TEST(scene_tree, refs_never_resolve_to_a_new_node) {
    scene_tree tree;
    auto* a = tree.root()->make_child<node>("A");
    ref<node> ra = a;
    // The id is copied now because a is gone after the next line. The replacement has the same
    // name and might even get the same address, yet the ref must stay empty.
    uint64_t old_id = a->id();
    tree.root()->remove_child(a).reset();
    auto* b = tree.root()->make_child<node>("A");
    EXPECT_FALSE(ra);
    EXPECT_NE(b->id(), old_id);
}

TEST(scene_tree, change_scene_rebuilds_the_children_of_the_root) {
    scene_tree tree;
    int builds = 0;
    tree.change_scene([&](node* root) {
        ++builds;
        root->make_child<node>("Menue");
    });
    // The builder has not run yet: change_scene only queues it for the next frame.
    EXPECT_EQ(tree.root()->child_count(), 0u);
    tree.process_frame(0.016);
    ref<node> first = tree.get_node("Menue");
    ASSERT_TRUE(first);
    // Reloading runs the stored builder again, so builds reaches 2. The new Menue has the same
    // name, but the ref to the old one is empty.
    tree.reload_scene();
    tree.process_frame(0.016);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first);
    EXPECT_NE(tree.get_node("Menue"), nullptr);
}

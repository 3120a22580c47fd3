// Cost of one input event: matching against the game's action table, and sending it through a
// tree of nodes; and of the per-frame movement-vector query.
#include <benchmark/benchmark.h>

#include "bench/summary.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"

using namespace engine;
using b = input_binding;

namespace {
// All three benchmarks fill their input server with this one table of 14 actions and 20 bindings,
// so their numbers belong to the same lookup work. The first sends stick events with no tree
// attached, the second sends key events through a tree, and the third sends its events once and
// then only reads the state.
void game_actions(input_map& m) {
    const char* names[] = {"links",    "rechts",     "vor",   "zurueck", "schlagen", "blocken", "rollen",
                           "neustart", "einsteigen", "trick", "gas",     "bremse",   "ulti",    "pause"};
    // Every name is added before the bindings that refer to it. Six of them, such as rollen and
    // gas, get no binding here.
    for (auto* n : names) m.add_action(n, 0.2f);
    m.add_binding("links", b::physical(key::a));
    m.add_binding("links", b::physical(key::left));
    // links and rechts share this axis and differ only in sign, so one stick event concerns both.
    m.add_binding("links", b::axis(pad_axis::left_x, -1));
    m.add_binding("links", b::pad(pad_button::dpad_left));
    m.add_binding("rechts", b::physical(key::d));
    m.add_binding("rechts", b::physical(key::right));
    m.add_binding("rechts", b::axis(pad_axis::left_x, +1));
    m.add_binding("rechts", b::pad(pad_button::dpad_right));
    m.add_binding("vor", b::physical(key::w));
    m.add_binding("vor", b::axis(pad_axis::left_y, -1));
    m.add_binding("zurueck", b::physical(key::s));
    m.add_binding("zurueck", b::axis(pad_axis::left_y, +1));
    m.add_binding("schlagen", b::physical(key::space));
    m.add_binding("schlagen", b::mouse(mouse_button::left));
    m.add_binding("schlagen", b::pad(pad_button::a));
    m.add_binding("blocken", b::physical(key::f));
    m.add_binding("blocken", b::axis(pad_axis::left_trigger, +1));
    m.add_binding("trick", b::axis(pad_axis::right_trigger, +1));
    m.add_binding("pause", b::physical(key::escape));
    m.add_binding("pause", b::pad(pad_button::start));
}

void BM_match_axis_event(benchmark::State& st) {
    input_server in;
    game_actions(in.map());
    float v = 0;
    for (auto _ : st) {
        // A new event each pass, because dispatch leaves the matched actions in it.
        pad_axis_event e(0, pad_axis::left_x, v);
        in.dispatch(e);
        // Climbs in steps of 0.01 to just above 0.9, then jumps to -1, so both directions and the
        // middle are covered.
        v = v > 0.9f ? -1.f : v + 0.01f;
        benchmark::DoNotOptimize(e.actions.data());
    }
}
BENCHMARK(BM_match_axis_event);

void BM_dispatch_key_through_tree(benchmark::State& st) {
    scene_tree tree;
    input_server in;
    in.attach(tree);
    game_actions(in.map());
    // Plain nodes directly under the root; comparing 50 with 500 shows the cost of each extra
    // node.
    for (int i = 0; i < st.range(0); ++i) tree.root()->make_child<node>();
    bool down = true;
    for (auto _ : st) {
        key_event e(key::space, down);
        in.dispatch(e);
        // Press and release take turns, so every event changes the key's state.
        down = !down;
    }
}
BENCHMARK(BM_dispatch_key_through_tree)->Arg(50)->Arg(500);

void BM_movement_vector(benchmark::State& st) {
    input_server in;
    game_actions(in.map());
    // Half stick and a held key, so the query combines two devices. Sent once, outside the loop.
    in.dispatch(pad_axis_event(0, pad_axis::left_x, 0.5f));
    in.dispatch(key_event(key::w, true));
    for (auto _ : st) benchmark::DoNotOptimize(in.get_vector("links", "rechts", "vor", "zurueck"));
}
BENCHMARK(BM_movement_vector);
}  // namespace

BENCH_MAIN_WITH_SUMMARY("input")

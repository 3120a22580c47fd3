// 100 walkers, each one move_and_slide per physics step, among 800 static boxes on a floor.
// Two layouts: the boxes as streamed blocks (21 boxes to a body) and as 800 bodies of one box;
// also the cost of one streamed block coming and going.
// Last line: physics: us_per_body=<number> (the slower layout, median of three runs)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/character_body.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/static_body.hpp"

namespace {

constexpr int WALKERS = 100;
constexpr int BOXES = 800;
constexpr int PER_BLOCK = 21;
constexpr float FIELD = 70.f;  // side of the square the boxes and walkers share
constexpr double DT = 1.0 / 60;

struct scene {
    engine::physics_world world;
    engine::scene_tree tree;
    std::vector<engine::character_body*> walkers;
    std::vector<float> heading;

    explicit scene(bool blocks) {
        tree.set_service<engine::physics_world>(&world);
        engine::pcg32 rng(3417);
        auto rnd = [&](float a, float b) { return a + (b - a) * float(rng.randf()); };
        auto* floor = tree.root()->make_child<engine::static_body>("floor");
        floor->add_shape(engine::shape::box({FIELD, 0.5f, FIELD}), glm::translate(glm::mat4(1.f), {0, -0.5f, 0}));
        std::unique_ptr<engine::static_body> block;
        glm::vec3 block_origin(0.f);
        for (int i = 0; i < BOXES; ++i) {
            glm::vec3 half(rnd(0.3f, 1.2f), rnd(0.3f, 1.8f), rnd(0.3f, 1.2f));
            glm::vec3 at(rnd(-FIELD / 2, FIELD / 2), half.y, rnd(-FIELD / 2, FIELD / 2));
            float yaw = rng.randf() < 0.3 ? rnd(0, 3.14f) : 0.f;
            if (!blocks) {
                auto* b = tree.root()->make_child<engine::static_body>("box");
                b->set_position(at);
                b->set_yaw(yaw);
                b->add_shape(engine::shape::box(half));
                continue;
            }
            if (!block) {
                block = std::make_unique<engine::static_body>("block");
                block_origin = at;
                block->set_position(block_origin);
            }
            // A block's boxes sit within a few metres of each other, like a city block's.
            glm::vec3 local = glm::vec3(rnd(-8, 8), at.y, rnd(-8, 8)) - glm::vec3(0, block_origin.y, 0);
            glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.f), local), yaw, glm::vec3(0, 1, 0));
            block->add_shape(engine::shape::box(half), m);
            if ((i + 1) % PER_BLOCK == 0 || i + 1 == BOXES) tree.root()->add_child(std::move(block));
        }
        for (int i = 0; i < WALKERS; ++i) {
            auto* c = tree.root()->make_child<engine::character_body>("walker");
            c->set_position({rnd(-FIELD / 2, FIELD / 2), 0.5f, rnd(-FIELD / 2, FIELD / 2)});
            c->add_shape(engine::shape::capsule(0.3f, 1.8f), glm::translate(glm::mat4(1.f), {0, 0.9f, 0}));
            walkers.push_back(c);
            heading.push_back(rnd(0, 6.28f));
        }
        for (int i = 0; i < 30; ++i) frame(0);  // settle onto the floor
    }

    void frame(int n) {
        for (size_t i = 0; i < walkers.size(); ++i) {
            auto* c = walkers[i];
            // Turn a little every step, and away from whatever stopped the walker.
            heading[i] += 0.01f + (c->is_on_wall() ? 1.5f : 0.f);
            glm::vec3 v = c->velocity();
            float speed = n == 0 ? 0.f : 4.f;
            v.x = std::sin(heading[i]) * speed;
            v.z = std::cos(heading[i]) * speed;
            v.y -= 9.8f * float(DT);
            c->set_velocity(v);
            c->move_and_slide(DT);
        }
        world.step(DT);
    }
};

void bm_move_and_slide(benchmark::State& state) {
    scene s(state.range(0) != 0);
    int n = 1;
    for (auto _ : state) s.frame(n++);
    state.SetItemsProcessed(state.iterations() * WALKERS);
    state.SetLabel(state.range(0) ? "blocks" : "single boxes");
}
BENCHMARK(bm_move_and_slide)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Streaming: one city block of 21 boxes joins the world and leaves it again, with 800 boxes
// already in place.
void bm_stream_block(benchmark::State& state) {
    scene s(true);
    engine::pcg32 rng(7);
    for (auto _ : state) {
        auto block = std::make_unique<engine::static_body>("block");
        block->set_position({rng.randf_range(-30, 30), 0, rng.randf_range(-30, 30)});
        for (int i = 0; i < PER_BLOCK; ++i)
            block->add_shape(engine::shape::box({1, 2, 1}),
                             glm::translate(glm::mat4(1.f), {float(i % 5) * 3, 2, float(i / 5) * 3}));
        auto* b = s.tree.root()->add_child(std::move(block));
        s.tree.root()->remove_child(b);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(bm_stream_block)->Unit(benchmark::kMicrosecond);

double us_per_body(bool blocks) {
    scene s(blocks);
    const int frames = 600;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 1; i <= frames; ++i) s.frame(i);
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    return us / frames / WALKERS;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Median of three runs: this machine is shared, and one slow run says little.
    auto median = [](bool blocks) {
        double r[3] = {us_per_body(blocks), us_per_body(blocks), us_per_body(blocks)};
        std::sort(r, r + 3);
        return r[1];
    };
    double blocks = median(true), single = median(false);
    std::printf("blocks: us_per_body=%.2f, single boxes: us_per_body=%.2f\n", blocks, single);
    std::printf("physics: us_per_body=%.2f\n", std::max(blocks, single));
    return 0;
}

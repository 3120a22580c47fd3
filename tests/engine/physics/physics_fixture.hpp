// Shared set-up for the physics tests: a tree with a physics world and helpers that place
// boxes and capsule walkers (origin at the feet).
#pragma once
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/character_body.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/static_body.hpp"

struct physics_fixture : ::testing::Test {
    engine::physics_world world;
    engine::scene_tree tree;
    static constexpr double DT = 1.0 / 60.0;

    physics_fixture() { tree.set_service<engine::physics_world>(&world); }

    engine::static_body* box(const glm::vec3& center, const glm::vec3& half, const glm::vec3& euler = {},
                             uint32_t layer = engine::LAYER_WORLD) {
        auto* b = tree.root()->make_child<engine::static_body>("box");
        b->set_position(center);
        b->set_rotation(euler);
        b->set_collision_layer(layer);
        b->add_shape(engine::shape::box(half));
        return b;
    }
    // The flat ground: top face at y = 0.
    engine::static_body* ground() { return box({0, -0.5f, 0}, {50, 0.5f, 50}); }

    engine::character_body* walker(const glm::vec3& feet, float radius = 0.4f, float height = 1.8f) {
        auto* c = tree.root()->make_child<engine::character_body>("walker");
        c->set_position(feet);
        c->add_shape(engine::shape::capsule(radius, height),
                     glm::translate(glm::mat4(1.f), glm::vec3(0, height / 2, 0)));
        return c;
    }

    // Walks with a wanted horizontal velocity under gravity, one move per step.
    static void walk(engine::character_body* c, const glm::vec3& wanted, int steps, float gravity = 9.8f) {
        for (int i = 0; i < steps; ++i) {
            glm::vec3 v = c->velocity();
            v.x = wanted.x;
            v.z = wanted.z;
            v.y -= gravity * float(DT);
            c->set_velocity(v);
            c->move_and_slide(DT);
        }
    }
};

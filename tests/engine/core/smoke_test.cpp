/*
 * Checks that a newly made scene tree already has a root.
 */
#include <gtest/gtest.h>
#include "engine/core/scene_tree.hpp"
TEST(smoke, tree_has_root) { engine::scene_tree t; EXPECT_NE(t.root(), nullptr); }

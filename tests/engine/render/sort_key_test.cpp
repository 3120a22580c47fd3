// The draw sort key: fields that do not overlap, and the order they give.
#include <gtest/gtest.h>

#include "engine/render/sort_key.hpp"

using namespace engine;

// The late fields have to fill all 64 bits with neither gap nor overlap, while the opaque ones
// only have to keep apart and stay off the pass bits.
TEST(sort_key, fields_tile_the_key_without_overlap) {
    using sort_key::field;
    auto covers = [](std::initializer_list<field> fields) {
        uint64_t all = 0;
        for (const field& f : fields) {
            const uint64_t m = f.mask() << f.shift;
            // An EXPECT carries on after a failure, so one run names each clashing field; an
            // ASSERT would not compile in a lambda that returns a value.
            EXPECT_EQ(all & m, 0u) << "field at bit " << f.shift << " overlaps";
            all |= m;
        }
        return all;
    };
    // Opaque keys leave the pass bits free, so every opaque draw sorts before every late one.
    const uint64_t opaque =
        covers({sort_key::ORDER, sort_key::PROGRAM, sort_key::MATERIAL, sort_key::MESH, sort_key::SURFACE});
    EXPECT_EQ(opaque & sort_key::PASS.put(~uint64_t(0)), 0u);
    EXPECT_EQ(covers({sort_key::PASS, sort_key::PRIORITY, sort_key::FAR_FIRST, sort_key::LATE_PROGRAM,
                      sort_key::LATE_MATERIAL}),
              ~uint64_t(0));
}

TEST(sort_key, packs_and_orders_draws) {
    // Each id is one bit too wide for its field: 0x1abc needs 13 bits and the program field keeps
    // 12, so 0xabc comes back.
    const uint64_t k = sort_key::opaque(0x1abc, 0x1234567, 0x12345, 0x1ff);
    EXPECT_EQ(sort_key::PROGRAM.get(k), 0xabcu);  // wider ids are cut to their field
    EXPECT_EQ(sort_key::MATERIAL.get(k), 0x234567u);
    EXPECT_EQ(sort_key::MESH.get(k), 0x2345u);
    EXPECT_EQ(sort_key::SURFACE.get(k), 0xffu);

    struct order {
        const char* what;
        uint64_t first, second;
    };
    // Rows such as "floors after every program" load the lesser fields against the expected order,
    // so the row passes only if the named field outranks them. The clamp and tie rows need both
    // sides to land on the same limit; a lower field (0 against 1, or 1 against 2) then makes the
    // strict comparison hold. Priority 1000 cut to eight bits would be -24 and sort ahead of 127.
    const order cases[] = {
        {"opaque before late", sort_key::opaque(0xfff, 0xffffff, 0xffff, 0xff, 1),
         sort_key::late(sort_key::PASS_BLENDED, -128, 1e9f, 0, 0)},
        {"the houses' order before any program", sort_key::opaque(0xfff, 0xffffff, 0xffff, 0xff, -1),
         sort_key::opaque(0, 0, 0, 0)},
        {"floors after every program", sort_key::opaque(0xfff, 0xffffff, 0xffff, 0xff),
         sort_key::opaque(0, 0, 0, 0, 1)},
        {"an order past the last clamps to it", sort_key::opaque(0, 0, 0, 0, 1), sort_key::opaque(0, 0, 0, 1, 7)},
        {"far before near", sort_key::late(sort_key::PASS_BLENDED, 0, 50.f, 9, 9),
         sort_key::late(sort_key::PASS_BLENDED, 0, 2.f, 1, 1)},
        {"a millimetre apart", sort_key::late(sort_key::PASS_BLENDED, 0, 2.001f, 1, 1),
         sort_key::late(sort_key::PASS_BLENDED, 0, 2.f, 1, 1)},
        {"beyond the depth range ties with the farthest", sort_key::late(sort_key::PASS_BLENDED, 0, 1e9f, 1, 1),
         sort_key::late(sort_key::PASS_BLENDED, 0, 1e9f, 1, 2)},
        {"priority over distance", sort_key::late(sort_key::PASS_BLENDED, -1, 1.f, 0, 0),
         sort_key::late(sort_key::PASS_BLENDED, 0, 500.f, 0, 0)},
        {"priority clamps", sort_key::late(sort_key::PASS_BLENDED, 127, 1.f, 0, 0),
         sort_key::late(sort_key::PASS_BLENDED, 1000, 1.f, 0, 1)},
        {"on top after blended", sort_key::late(sort_key::PASS_BLENDED, 127, 0.f, 0xfff, 0xfff),
         sort_key::late(sort_key::PASS_ON_TOP, -128, 1e9f, 0, 0)},
    };
    for (const order& c : cases) EXPECT_LT(c.first, c.second) << c.what;
}

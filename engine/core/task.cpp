/*
 * Tracks which top-level tasks still exist, so that a wait coming due after its task was destroyed
 * does nothing. A record's id enters the live set on construction and leaves it on destruction,
 * and waits travel to the scene tree together with that id.
 */
#include "engine/core/task.hpp"

#include <unordered_set>

#include "engine/core/node.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/task_record.hpp"

namespace engine::task_detail {
namespace {
struct records {
    std::unordered_set<uint64_t> live;
    // Starting at 1 keeps 0, the promise's default record, out of the live set.
    uint64_t next = 1;
};
records& recs() {
    static records r;
    return r;
}
}  // namespace

uint64_t new_record() {
    uint64_t id = recs().next++;
    recs().live.insert(id);
    return id;
}

void end_record(uint64_t id) { recs().live.erase(id); }

bool record_alive(uint64_t record) { return recs().live.count(record) != 0; }

scene_tree* tree_of(node* owner) { return owner ? owner->tree() : nullptr; }

void schedule_wait(scene_tree* tree, uint64_t record, coro::coroutine_handle<> h, double seconds, clocks c) {
    // A task whose owner is outside the tree has no clock: it waits until its owner dies.
    if (tree) tree->schedule_wait(record, h, seconds, c);
}

void schedule_frame(scene_tree* tree, uint64_t record, coro::coroutine_handle<> h, bool physics) {
    if (tree) tree->schedule_frame(record, h, physics);
}

void resume_now(coro::coroutine_handle<> h) { h.resume(); }

// The id must be checked first: calling h.done() on a destroyed frame is undefined behaviour.
void resume(uint64_t record, coro::coroutine_handle<> h) {
    if (record_alive(record) && h && !h.done()) h.resume();
}

}  // namespace engine::task_detail

// One top-level task held by a node. Its id stays in the live set until the record dies,
// so a pending wait can tell whether its task still exists.
#pragma once
#include <cstdint>

#include "engine/core/node.hpp"
#include "engine/core/task.hpp"

namespace engine {

namespace task_detail {
uint64_t new_record();
void end_record(uint64_t id);
}  // namespace task_detail

struct node::task_record {
    explicit task_record(task t) : id(task_detail::new_record()), root(std::move(t)) {}
    ~task_record() { task_detail::end_record(id); }
    task_record(const task_record&) = delete;
    uint64_t id;
    task root;
};

}  // namespace engine

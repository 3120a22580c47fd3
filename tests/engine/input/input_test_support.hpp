// Shared helpers of the input tests: a tree with an attached server, and a node that writes down
// every event it is handed.
#pragma once
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"

namespace input_test {

// One line per event seen: "<node>:<pass>:<description>".
std::string describe(const engine::input_event& e);

class recorder : public engine::node {
public:
    recorder(std::string n, std::vector<std::string>* log) : engine::node(std::move(n)), log_(log) {}
    bool consume_in_input = false;
    bool consume_unhandled = false;

protected:
    void input(engine::input_event& e) override {
        log_->push_back(name() + ":input:" + describe(e));
        if (consume_in_input) e.handled = true;
    }
    void unhandled_input(engine::input_event& e) override {
        log_->push_back(name() + ":unhandled:" + describe(e));
        if (consume_unhandled) e.handled = true;
    }

private:
    std::vector<std::string>* log_;
};

struct fixture {
    engine::scene_tree tree;
    engine::input_server input;
    std::vector<std::string> log;
    fixture() { input.attach(tree); }
    recorder* add_recorder(const std::string& name) { return tree.root()->make_child<recorder>(name, &log); }
};

}  // namespace input_test

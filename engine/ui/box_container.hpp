// A row (hbox) or column (vbox) of children with a separation between them. Children with the
// expand flag share the spare room by stretch ratio; without any, `alignment` places the group.
//   auto* col = page->make_child<engine::vbox>();
//   col->set_separation(10); col->set_alignment(engine::box_container::align::center);
#pragma once
#include "engine/ui/container.hpp"

namespace engine {

class box_container : public container {
public:
    enum class align { begin, center, end };

    box_container(bool vertical, std::string name = "") : container(std::move(name)), vertical_(vertical) {}
    void set_separation(float s) { sep_ = s; }
    float separation() const { return sep_; }
    void set_alignment(align a) { align_ = a; }
    bool vertical() const { return vertical_; }

    glm::vec2 content_minimum_size() const override;
    void sort_children() override;

private:
    bool vertical_;
    float sep_ = 4;
    align align_ = align::begin;
};

class hbox : public box_container {
public:
    explicit hbox(std::string name = "") : box_container(false, std::move(name)) {}
};

class vbox : public box_container {
public:
    explicit vbox(std::string name = "") : box_container(true, std::move(name)) {}
};

}  // namespace engine

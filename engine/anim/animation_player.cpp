/*
 * Advances one current clip plus the clips it is fading out, and writes their sampled values to
 * scene nodes and skeleton bones. play() swaps in a new playback and may move the old one to
 * fading_; advance() steps the times, then apply() binds tracks to targets and writes the pose,
 * straight from the keys when nothing fades, through a weighted fold otherwise. Bindings are
 * indices into the shared targets_ list, so both carry the epoch they were built in, and raising
 * epoch_ makes the next apply() rebuild them. play() itself writes no pose; that happens in
 * advance(), or in seek() with update.
 */
#include "engine/anim/animation_player.hpp"

#include <cmath>

#include "engine/anim/skeleton.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object_registry.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {

// ---- libraries

void animation_player::add_library(const std::string& name, std::shared_ptr<animation_library> lib) {
    // Null is refused so that libraries_ holds no null entry: animation_names() dereferences each
    // one, and get_library() uses null to mean absent.
    if (!lib) return;
    for (auto& l : libraries_)
        if (l.first == name) {
            // Replacing in place keeps the library's position in the listing order. A playback
            // under way shares ownership of its clip, so it carries on with the old one.
            l.second = std::move(lib);
            return;
        }
    libraries_.emplace_back(name, std::move(lib));
}

void animation_player::remove_library(std::string_view name) {
    std::erase_if(libraries_, [&](auto& l) { return l.first == name; });
}

bool animation_player::has_library(std::string_view name) const { return get_library(name) != nullptr; }

std::shared_ptr<animation_library> animation_player::get_library(std::string_view name) const {
    for (auto& l : libraries_)
        if (l.first == name) return l.second;
    return nullptr;
}

std::vector<std::string> animation_player::library_names() const {
    std::vector<std::string> out;
    for (auto& l : libraries_) out.push_back(l.first);
    return out;
}

// The first slash splits the name: "run/a/b" looks for clip "a/b" in library "run", and "walk" for
// clip "walk" in library "".
std::shared_ptr<animation> animation_player::find(std::string_view full) const {
    size_t slash = full.find('/');
    std::string_view lib = slash == std::string_view::npos ? std::string_view{} : full.substr(0, slash);
    std::string_view clip = slash == std::string_view::npos ? full : full.substr(slash + 1);
    auto l = get_library(lib);
    return l ? l->get(clip) : nullptr;
}

bool animation_player::has_animation(std::string_view full) const { return find(full) != nullptr; }
std::shared_ptr<animation> animation_player::get_animation(std::string_view full) const { return find(full); }

std::vector<std::string> animation_player::animation_names() const {
    std::vector<std::string> out;
    for (auto& l : libraries_)
        for (auto& c : l.second->entries()) out.push_back(l.first.empty() ? c.first : l.first + "/" + c.first);
    return out;
}

void animation_player::set_root_node(std::string path) {
    root_path_ = std::move(path);
    // Bindings made from the old root no longer apply; the next apply() resolves the tracks again.
    ++epoch_;
}

node* animation_player::resolve_root() const { return get_node(root_path_); }

// ---- playback control

bool animation_player::play(std::string_view name, double blend, double custom_speed, bool from_end) {
    // The assigned name survives both stop() and the end of a clip, so an empty name works after
    // either.
    std::string key = name.empty() ? assigned_name_ : std::string(name);
    auto clip = find(key);
    if (!clip) {
        // Once per name: a figure without its clip file asks again every step.
        if (warned_.insert(key).second) log_warn("animation not found: " + key);
        return false;
    }
    // The clip pointer is compared as well as the name, so a clip replaced under the same name
    // starts from the top. current_name_ is empty once a clip has finished, which sends a replay
    // down the restart path although current_ still exists.
    if (current_ && current_->clip == clip && current_->name == key && !current_name_.empty()) {
        // Playing or paused: go on from where it is, at the new speed.
        current_->speed = custom_speed;
        playing_ = true;
        return true;
    }
    double b = blend < 0 ? default_blend_time : blend;
    auto p = std::make_unique<playback>();
    p->clip = clip;
    p->name = key;
    p->speed = custom_speed;
    // Starting at the end matters for a negative speed: a non-looping clip at 0 would finish on
    // its first backward step.
    p->pos = from_end ? clip->length() : 0.0;
    if (current_ && b > 0) {
        // The replaced clip is still stepped, but its own fade weight stays frozen where it stood,
        // since advance() raises blend_elapsed only for the current clip.
        fading_.push_back(std::move(*current_));
        p->blend_total = b;
    } else {
        // A hard cut, or a first clip: blend_total stays 0, so weight() is 1 at once.
        fading_.clear();
    }
    current_ = std::move(p);
    current_name_ = assigned_name_ = key;
    playing_ = true;
    return true;
}

// Only time halts. current_ stays, so advance() keeps writing the held pose on each call.
void animation_player::pause() { playing_ = false; }

// Without current_, the position reads 0 and advance() returns early, so the bones are no longer
// written.
void animation_player::stop() {
    playing_ = false;
    current_name_.clear();
    fading_.clear();
    current_.reset();
}

void animation_player::seek(double seconds, bool update) {
    if (!current_) return;
    double len = current_->clip->length();
    // A looping clip wraps: -0.5 in a 2 s clip becomes 1.5, the added len being needed because
    // fmod keeps the sign of its first argument. Other clips clamp to 0..len, which for pingpong
    // is the forward half.
    if (current_->clip->get_loop_mode() == loop_mode::linear && len > 0) {
        seconds = std::fmod(seconds, len);
        if (seconds < 0) seconds += len;
    } else {
        seconds = std::clamp(seconds, 0.0, static_cast<double>(len));
    }
    current_->pos = seconds;
    if (update) apply();
}

double animation_player::current_animation_position() const { return current_ ? current_->pos : 0.0; }
double animation_player::current_animation_length() const { return current_ ? current_->clip->length() : 0.0; }
double animation_player::custom_speed() const { return current_ ? current_->speed : 1.0; }

void animation_player::process(double dt) {
    if (callback_ == animation_callback::idle) advance(dt);
}
void animation_player::physics_process(double dt) {
    if (callback_ == animation_callback::physics) advance(dt);
}

// ---- time

bool animation_player::step(playback& p, double delta) {
    double len = p.clip->length();
    p.pos += delta;
    switch (p.clip->get_loop_mode()) {
    case loop_mode::linear:
        if (len <= 0) {
            p.pos = 0;
        } else if (p.pos >= len || p.pos < 0) {
            p.pos = std::fmod(p.pos, len);
            if (p.pos < 0) p.pos += len;
        }
        return false;
    // A round trip lasts 2 * len, and sample_time() folds the second half back. With len 2, pos 3
    // samples at 1, and pos 4.5 wraps to 0.5.
    case loop_mode::pingpong:
        if (len <= 0) {
            p.pos = 0;
        } else if (p.pos >= 2 * len || p.pos < 0) {
            p.pos = std::fmod(p.pos, 2 * len);
            if (p.pos < 0) p.pos += 2 * len;
        }
        return false;
    case loop_mode::none:
        if (p.pos >= len) {
            p.pos = len;
            // A zero step at the end reports no finish, except for a clip without length, which is
            // finished on any step.
            return delta > 0 || len <= 0;
        }
        if (p.pos <= 0) {
            p.pos = 0;
            return delta < 0;
        }
        return false;
    }
    return false;
}

double animation_player::sample_time(const playback& p) const {
    if (p.clip->get_loop_mode() == loop_mode::pingpong) {
        double len = p.clip->length();
        return p.pos > len ? 2 * len - p.pos : p.pos;
    }
    return p.pos;
}

void animation_player::advance(double dt) {
    if (!current_) return;
    bool finished = false;
    if (playing_) {
        // The speed scale also drives the fade, while the custom speed does not: at scale 2 a 0.2
        // s fade takes 0.1 s. The absolute value keeps the fade moving on when time runs
        // backwards.
        double scaled = dt * speed_scale_;
        for (auto& f : fading_) step(f, scaled * f.speed);
        current_->blend_elapsed += std::abs(scaled);
        finished = step(*current_, scaled * current_->speed);
    }
    // At full weight the older clips are dropped and apply() takes the direct path. Targets that
    // only they animated keep the values last written.
    if (!fading_.empty() && current_->weight() >= 1.0) fading_.clear();
    apply();
    // The last pose is already written, and the playing state is cleared before the signal goes
    // out, so a handler that calls play() keeps the state it sets. The name is copied first
    // because current_name_ is emptied.
    if (finished) {
        playing_ = false;
        std::string name = current_name_;
        current_name_.clear();
        animation_finished.emit(name);
    }
}

// ---- binding tracks to nodes and bones

void animation_player::check_targets() {
    // Targets are checked only when the registry's removal count has moved. The test goes by id,
    // because owner may point to a destroyed node and must not be dereferenced.
    uint64_t r = object_registry::removals();
    if (r == removals_seen_) return;
    removals_seen_ = r;
    for (auto& t : targets_)
        if (!object_registry::alive(t.owner_id)) {
            ++epoch_;
            return;
        }
}

int animation_player::target_for(node* n, std::string_view bone) {
    skeleton* sk = nullptr;
    node_3d* n3 = nullptr;
    int b = -1;
    if (!bone.empty()) {
        sk = dynamic_cast<skeleton*>(n);
        if (!sk) return -1;
        b = sk->find_bone(bone);
        if (b < 0) return -1;
    } else {
        n3 = n->as_node_3d();
        if (!n3) return -1;
    }
    // Position, rotation and scale tracks of one bone share one target, which lets a cross-fade
    // gather them in one blend_value. Plain nodes carry bone -1, which no bone target has.
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].owner == n && targets_[i].bone == b) return static_cast<int>(i);
    targets_.push_back({n, n->id(), sk, b, n3});
    return static_cast<int>(targets_.size()) - 1;
}

void animation_player::bind(playback& p) {
    p.bindings.clear();
    // Stamped before the root is looked up, so a missing root is not tried again until epoch_
    // changes. The same holds for single tracks whose node or bone is not found: they get no
    // binding.
    p.epoch = epoch_;
    node* root = resolve_root();
    if (!root) return;
    const auto& tracks = p.clip->tracks();
    std::string_view last_path;
    node* last_node = nullptr;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const auto& tr = tracks[i];
        std::string_view np = tr.node_path();
        // Bone tracks of one skeleton share the node path; look it up once.
        node* n = (last_node && np == last_path) ? last_node : root->get_node(np);
        last_path = np;
        last_node = n;
        if (!n) continue;
        int t = target_for(n, tr.subname());
        if (t >= 0) p.bindings.push_back({static_cast<int>(i), t});
    }
}

// ---- writing the pose

void animation_player::write(const target& t, const blend_value& v) {
    if (t.sk) {
        // Starting from the present pose keeps the parts whose bit is not set.
        bone_transform bt = t.sk->bone_pose(t.bone);
        if (v.has & 1) bt.position = v.pos;
        if (v.has & 2) bt.rotation = v.rot;
        if (v.has & 4) bt.scale = v.scl;
        t.sk->set_bone_pose(t.bone, bt);
    } else {
        if (v.has & 1) t.n->set_position(v.pos);
        if (v.has & 2) t.n->set_quaternion(v.rot);
        if (v.has & 4) t.n->set_scale(v.scl);
    }
}

// Writes sampled keys without any weight, so it fits only when nothing is fading. The bindings
// must come from the same epoch as targets_.
void animation_player::apply_direct(playback& p) {
    const float t = static_cast<float>(sample_time(p));
    const auto& tracks = p.clip->tracks();
    for (const binding& b : p.bindings) {
        const animation_track& tr = tracks[b.track];
        const target& tg = targets_[b.target];
        key_pair k = find_keys(tr.times, t, tr.interp);
        if (tr.type == track_type::rotation) {
            if (tr.rotations.empty()) continue;
            glm::quat q = k.f == 0 ? tr.rotations[k.a] : glm::slerp(tr.rotations[k.a], tr.rotations[k.b], k.f);
            if (tg.sk)
                tg.sk->set_bone_pose_rotation(tg.bone, q);
            else
                tg.n->set_quaternion(q);
        } else {
            if (tr.vectors.empty()) continue;
            glm::vec3 v = glm::mix(tr.vectors[k.a], tr.vectors[k.b], k.f);
            if (tr.type == track_type::position) {
                if (tg.sk)
                    tg.sk->set_bone_pose_position(tg.bone, v);
                else
                    tg.n->set_position(v);
            } else {
                if (tg.sk)
                    tg.sk->set_bone_pose_scale(tg.bone, v);
                else
                    tg.n->set_scale(v);
            }
        }
    }
}

void animation_player::apply() {
    if (!current_) return;
    check_targets();
    // The list is emptied before any clip is bound, because bind() appends to it and stores the
    // resulting indices.
    if (targets_epoch_ != epoch_) {
        targets_.clear();
        targets_epoch_ = epoch_;
    }
    if (current_->epoch != epoch_) bind(*current_);
    if (fading_.empty()) {
        apply_direct(*current_);
        return;
    }
    // Cross-fade: fold the clips from the oldest to the current, each mixed in by its weight;
    // a target a clip does not animate keeps what the older clips (or its pose) gave it.
    for (auto& f : fading_)
        if (f.epoch != epoch_) bind(f);
    // Sized only after all clips are bound, since binding a fading clip can add targets.
    scratch_.assign(targets_.size(), blend_value{glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(1), 0});
    auto fold = [&](playback& p, double w) {
        const float t = static_cast<float>(sample_time(p));
        const float fw = static_cast<float>(w);
        for (const binding& b : p.bindings) {
            const animation_track& tr = p.clip->track(b.track);
            blend_value& v = scratch_[b.target];
            const target& tg = targets_[b.target];
            // The first clip to touch a target blends from the pose the target has now.
            if (!v.has) {
                bone_transform base;
                if (tg.sk)
                    base = tg.sk->bone_pose(tg.bone);
                else
                    base = {tg.n->position(), tg.n->quaternion(), tg.n->scale()};
                v.pos = base.position;
                v.rot = base.rotation;
                v.scl = base.scale;
            }
            if (tr.type == track_type::rotation) {
                if (tr.rotations.empty()) continue;
                v.rot = glm::slerp(v.rot, p.clip->sample_rotation(b.track, t), fw);
                v.has |= 2;
            } else if (!tr.vectors.empty()) {
                glm::vec3 s = p.clip->sample_vector(b.track, t);
                if (tr.type == track_type::position) {
                    v.pos = glm::mix(v.pos, s, fw);
                    v.has |= 1;
                } else {
                    v.scl = glm::mix(v.scl, s, fw);
                    v.has |= 4;
                }
            }
            v.has |= 8;  // base read
        }
    };
    // The order counts, as each weight is a clip's share against everything folded before it: an
    // old clip at weight 1 with x 0, then the current one at 0.25 with x 4, gives x 1.
    for (auto& f : fading_) fold(f, f.weight());
    fold(*current_, current_->weight());
    for (size_t i = 0; i < targets_.size(); ++i)
        if (scratch_[i].has & 7) write(targets_[i], scratch_[i]);
}

}  // namespace engine

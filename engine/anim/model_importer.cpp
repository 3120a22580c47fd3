/*
 * Turns a model file into a prototype of nodes, bones, meshes, materials and clips. The loader
 * checks the file, lets assimp read it, works out unit and up axis, and passes the scene to a
 * builder that is run once. The builder's steps depend on each other: bones are chosen before the
 * tree is walked, materials exist before meshes look them up by index, and clips come last because
 * their track paths are made from the finished nodes. Without assimp the file checks still run,
 * and then loading fails.
 */
#include "engine/anim/model_importer.hpp"
#include "engine/anim/model_file_check.hpp"

// The web build has no assimp (yet); there every model file answers "not available".
#if __has_include(<assimp/Importer.hpp>)
#define VESK_HAS_ASSIMP 1
#endif

#include <filesystem>

#ifdef VESK_HAS_ASSIMP
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include <assimp/GltfMaterial.h>
#include <assimp/config.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <stb_image.h>
#include <assimp/Importer.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/image.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/render/texture.hpp"
#endif

namespace engine {

#ifdef VESK_HAS_ASSIMP
namespace {

glm::mat4 to_glm(const aiMatrix4x4& m) {
    // assimp stores rows and glm takes columns, so the elements are passed transposed; the
    // translation a4, b4, c4 ends up in `m[3]`.
    return glm::mat4(m.a1, m.b1, m.c1, m.d1, m.a2, m.b2, m.c2, m.d2, m.a3, m.b3, m.c3, m.d3, m.a4, m.b4, m.c4, m.d4);
}

// Uniform unit scaling commutes with rotations, so it only moves translations.
glm::mat4 scaled(glm::mat4 m, float s) {
    m[3] = glm::vec4(glm::vec3(m[3]) * s, 1.f);
    return m;
}

std::string node_name(const aiNode* n) { return std::string(n->mName.C_Str()); }

// assimp hands glTF keys over without their interpolation; read the STEP channels from the
// file itself: (animation index, node name, "translation" | "rotation" | "scale").
using step_set = std::set<std::tuple<unsigned, std::string, std::string>>;

// A file that cannot be read or parsed gives an empty set, and its tracks then keep their default
// interpolation.
step_set gltf_step_channels(const std::string& path, bool binary) {
    step_set out;
    std::ifstream f(path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::string text;
    if (binary) {
        // 12-byte header, then the JSON chunk: length, type "JSON", bytes.
        if (data.size() < 20) return out;
        uint32_t len = 0, type = 0;
        std::memcpy(&len, data.data() + 12, 4);
        std::memcpy(&type, data.data() + 16, 4);
        // The size test above makes `data.size() - 20` valid; a chunk length that runs past the
        // data gives up with an empty set.
        if (type != 0x4E4F534A || size_t(len) > data.size() - 20) return out;
        text = data.substr(20, len);
    } else {
        text = std::move(data);
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.contains("animations") || !j["animations"].is_array()) return out;
    const auto& nodes = j.value("nodes", nlohmann::json::array());
    unsigned ai = 0;
    for (const auto& a : j["animations"]) {
        const auto& samplers = a.value("samplers", nlohmann::json::array());
        for (const auto& c : a.value("channels", nlohmann::json::array())) {
            size_t si = c.value("sampler", size_t(0));
            // A sampler without a stated interpolation counts as LINEAR, the glTF default.
            if (si >= samplers.size() || samplers[si].value("interpolation", std::string("LINEAR")) != "STEP") continue;
            const auto& t = c.value("target", nlohmann::json::object());
            // A target without a node gets the largest index, which fails the range test and skips
            // the channel.
            size_t ni = t.value("node", size_t(~0ull));
            if (ni >= nodes.size()) continue;
            out.emplace(ai, nodes[ni].value("name", std::string()), t.value("path", std::string()));
        }
        // Counts animations without STEP channels too, because `convert_clips` looks entries up by
        // the scene's animation index.
        ++ai;
    }
    return out;
}

// Converts one scene into one prototype. It borrows both, so the importer that owns the scene has
// to stay alive until `run` returns.
class builder {
public:
    builder(const aiScene* sc, model_prototype& out, std::string dir, float unit, glm::mat4 axis, bool fbx,
            step_set steps)
        : sc_(sc), out_(out), dir_(std::move(dir)), s_(unit), axis_(axis), fbx_(fbx), steps_(std::move(steps)) {}

    void run() {
        const aiNode* root = sc_->mRootNode;
        std::string rn = node_name(root);
        // assimp makes up a root ("RootNode" for FBX, "ROOT" for glTF scenes with several top
        // nodes); a real root node of the file is kept with its name.
        synthetic_root_ = rn.empty() || rn == "RootNode" || rn == "ROOT";
        collect_bones();
        convert_materials();
        model_prototype::node_desc top;
        top.name = out_.name;
        // This becomes node 0: the top-level nodes hang below it, and `path_of_desc` stops there.
        out_.nodes.push_back(top);
        // The file's root transform (and our axis fix) goes into the top-level nodes, so the
        // instance root stays free for the game to place and turn.
        if (synthetic_root_) {
            // The made-up root gets no node of its own, so its transform is folded in here or it
            // would be lost.
            top_ = axis_ * scaled(to_glm(root->mTransformation), s_);
            for (unsigned i = 0; i < root->mNumChildren; ++i) walk(root->mChildren[i], 0, true);
        } else {
            // A real root is walked like any other node and brings its own transform, so only the
            // axis turn is added.
            top_ = axis_;
            walk(root, 0, true);
        }
        finish_nodes();
        convert_clips();
    }

    // True for the nodes that `walk` multiplies by `top_`; `convert_clips` has to treat the keys
    // of the same nodes alike.
    bool is_top(const aiNode* n) const { return synthetic_root_ ? n->mParent == sc_->mRootNode : n == sc_->mRootNode; }

private:
    // ---- bones: every node a mesh is skinned to, the nodes between those and their common
    // parent, and the unskinned bones below them (end bones that clips may still move).
    void collect_bones() {
        // A set, because several meshes may be skinned to the same bone.
        std::unordered_set<std::string> names;
        for (unsigned m = 0; m < sc_->mNumMeshes; ++m)
            for (unsigned b = 0; b < sc_->mMeshes[m]->mNumBones; ++b)
                names.insert(sc_->mMeshes[m]->mBones[b]->mName.C_Str());
        std::vector<const aiNode*> skinned;
        for (auto& n : names)
            if (const aiNode* node = sc_->mRootNode->FindNode(n.c_str())) skinned.push_back(node);
        if (skinned.empty()) {
            // A file of clips only (an armature without meshes): its animated mesh-free nodes
            // are the bones, so the clips aim at a skeleton as they do in a figure's file.
            std::function<bool(const aiNode*)> has_mesh = [&](const aiNode* n) {
                if (n->mNumMeshes > 0) return true;
                for (unsigned i = 0; i < n->mNumChildren; ++i)
                    if (has_mesh(n->mChildren[i])) return true;
                return false;
            };
            for (unsigned a = 0; a < sc_->mNumAnimations; ++a)
                for (unsigned c = 0; c < sc_->mAnimations[a]->mNumChannels; ++c) {
                    const aiNode* node = sc_->mRootNode->FindNode(sc_->mAnimations[a]->mChannels[c]->mNodeName);
                    // Nodes with a mesh anywhere below them stay ordinary nodes, and the name set
                    // keeps a node moved by several clips from being added twice.
                    if (!node || node == sc_->mRootNode || has_mesh(node) || names.count(node_name(node))) continue;
                    names.insert(node_name(node));
                    skinned.push_back(node);
                }
        }
        // Without bones `bones_` stays empty, so `walk` treats every node as an ordinary one and
        // no skeleton is made.
        if (skinned.empty()) return;
        // Lowest common ancestor of the skinned bones.
        auto chain = [](const aiNode* n) {
            std::vector<const aiNode*> c;
            // Inserting at the front puts the scene root first, so two chains can be compared from
            // index 0.
            for (; n; n = n->mParent) c.insert(c.begin(), n);
            return c;
        };
        std::vector<const aiNode*> common = chain(skinned[0]);
        for (size_t i = 1; i < skinned.size(); ++i) {
            auto c = chain(skinned[i]);
            size_t k = 0;
            while (k < common.size() && k < c.size() && common[k] == c[k]) ++k;
            // Chains root/hips/spine and root/hips/leg shrink to root/hips. The scene root begins
            // every chain, so the result is never empty.
            common.resize(k);
        }
        const aiNode* lca = common.back();
        bool lca_is_bone = names.count(node_name(lca)) != 0;
        // If the common ancestor is a bone itself, the skeleton goes one level higher: with hips
        // as a bone above spine and legs, the parent is the node above hips.
        skel_parent_ = lca_is_bone && lca->mParent ? lca->mParent : lca;
        // Climbing from each skinned bone also takes in the unskinned nodes on the way, so no
        // bone's parent chain has a gap.
        for (const aiNode* b : skinned)
            for (const aiNode* n = b; n && n != skel_parent_; n = n->mParent) bones_.insert(n);
        // End bones: mesh-free descendants of bones.
        std::function<void(const aiNode*)> down = [&](const aiNode* n) {
            for (unsigned i = 0; i < n->mNumChildren; ++i) {
                const aiNode* c = n->mChildren[i];
                // A node with meshes ends the descent; it is no end bone but something carried by
                // one.
                if (c->mNumMeshes == 0) {
                    bones_.insert(c);
                    down(c);
                }
            }
        };
        // Loops over a copy, because `down` inserts into `bones_` and an insertion may rehash the
        // set and invalidate its iterators.
        for (const aiNode* b : std::vector<const aiNode*>(bones_.begin(), bones_.end())) down(b);
    }

    // Appends the bone before its children, so a parent's index is always lower than its child's.
    // Top bones get parent -1, and a node that is no bone ends the recursion.
    void add_bones(const aiNode* n, int parent_bone) {
        if (!bones_.count(n)) return;
        model_prototype::bone_desc b;
        b.name = node_name(n);
        b.parent = parent_bone;
        // The rest pose is relative to the parent bone, with its translation already in the scaled
        // unit.
        b.rest = bone_transform::from_matrix(scaled(to_glm(n->mTransformation), s_));
        int me = static_cast<int>(out_.bones.size());
        bone_index_[n] = me;
        out_.bones.push_back(b);
        for (unsigned i = 0; i < n->mNumChildren; ++i) add_bones(n->mChildren[i], me);
    }

    // The skeleton node goes under the bones' common parent, named "Skeleton".
    void add_skeleton(int parent_desc, bool top_level) {
        // Each bone directly below the common parent leads here, but the first call already adds
        // them all.
        if (skeleton_desc_ >= 0) return;
        model_prototype::node_desc d;
        d.name = "Skeleton";
        d.parent = parent_desc;
        d.kind = model_prototype::node_kind::skeleton;
        // Directly below a made-up root no node carries `top_`, so the skeleton takes it;
        // elsewhere a node above it already does.
        d.transform = top_level ? top_ : glm::mat4(1.f);
        skeleton_desc_ = static_cast<int>(out_.nodes.size());
        out_.nodes.push_back(d);
        for (unsigned i = 0; i < skel_parent_->mNumChildren; ++i) add_bones(skel_parent_->mChildren[i], -1);
    }

    // Adds one node per scene node, parents before children. At a bone it leaves the node list:
    // the bone goes into the skeleton, and only the things hanging on it are noted for later.
    void walk(const aiNode* n, int parent_desc, bool top_level) {
        if (bones_.count(n)) {
            if (n->mParent == skel_parent_) {
                bool top = synthetic_root_ && skel_parent_ == sc_->mRootNode;
                // A made-up root has no entry in `desc_index_`, so the skeleton is put under node
                // 0 instead.
                add_skeleton(top ? 0 : desc_of(skel_parent_, parent_desc), top);
            }
            walk_under_bone(n);
            return;
        }
        model_prototype::node_desc d;
        d.name = node_name(n);
        d.parent = parent_desc;
        d.transform = scaled(to_glm(n->mTransformation), s_);
        // Applied to top-level nodes only; deeper nodes inherit it through their parents.
        if (top_level) d.transform = top_ * d.transform;
        if (n->mNumMeshes > 0) {
            d.kind = model_prototype::node_kind::mesh;
            d.mesh = mesh_for(n);
        }
        int me = static_cast<int>(out_.nodes.size());
        // Recorded so that clips can later find the path of this node.
        desc_index_[n] = me;
        out_.nodes.push_back(d);
        for (unsigned i = 0; i < n->mNumChildren; ++i) walk(n->mChildren[i], me, false);
    }

    int desc_of(const aiNode* n, int fallback) const {
        auto it = desc_index_.find(n);
        return it == desc_index_.end() ? fallback : it->second;
    }

    // Children of a bone that are not bones (a prop held in the hand) hang on an attachment.
    void walk_under_bone(const aiNode* bone) {
        for (unsigned i = 0; i < bone->mNumChildren; ++i) {
            const aiNode* c = bone->mChildren[i];
            if (bones_.count(c)) {
                walk_under_bone(c);
                continue;
            }
            // Only noted here; `finish_nodes` adds them after the tree walk, behind the nodes
            // already listed.
            pending_attached_.push_back({bone, c});
        }
    }

    void finish_nodes() {
        // Each noted child gets its own attachment, so a bone holding two props has two
        // attachments with the same name.
        for (auto& [bone, child] : pending_attached_) {
            if (skeleton_desc_ < 0) break;
            model_prototype::node_desc a;
            a.name = node_name(bone);
            a.parent = skeleton_desc_;
            a.kind = model_prototype::node_kind::attachment;
            a.bone = node_name(bone);
            int ai = static_cast<int>(out_.nodes.size());
            out_.nodes.push_back(a);
            // Not top-level, as the skeleton above the attachment already brings in the file's
            // root transform.
            walk(child, ai, false);
        }
        // Meshes on a made-up root node.
        if (synthetic_root_ && sc_->mRootNode->mNumMeshes > 0) {
            model_prototype::node_desc d;
            d.name = node_name(sc_->mRootNode);
            d.parent = 0;
            d.kind = model_prototype::node_kind::mesh;
            // `top_` already contains the root's own transform, so it is not multiplied in again.
            d.transform = top_;
            d.mesh = mesh_for(sc_->mRootNode);
            out_.nodes.push_back(d);
        }
    }

    // ---- meshes

    int mesh_for(const aiNode* n) {
        // Joins all meshes of the node into one, with a surface for each that has triangles. The
        // node must have at least one mesh, which both callers check, as the name is taken from
        // the first.
        auto mesh = std::make_shared<imported_mesh>();
        mesh->name = sc_->mMeshes[n->mMeshes[0]]->mName.C_Str();
        mesh->geometry = std::make_shared<engine::mesh>();
        // Shared by all surfaces of the node, so a bone used by two of them gets a single joint.
        std::unordered_map<std::string, int> joint_of;
        std::vector<std::pair<surface_arrays, std::shared_ptr<standard_material>>> surfaces;
        int rigid_joint = -1;
        for (unsigned k = 0; k < n->mNumMeshes; ++k) {
            const aiMesh* am = sc_->mMeshes[n->mMeshes[k]];
            // Meshes of only points or lines are left out; in mixed ones the face loop below drops
            // whatever is not a triangle.
            if (!(am->mPrimitiveTypes & aiPrimitiveType_TRIANGLE)) continue;
            surface_arrays a;
            const unsigned nv = am->mNumVertices;
            a.positions.resize(nv);
            // These defaults, an upward normal and a zero coordinate, remain where the file
            // supplies none.
            a.normals.resize(nv, glm::vec3(0, 1, 0));
            a.uvs.resize(nv, glm::vec2(0));
            for (unsigned v = 0; v < nv; ++v) {
                const aiVector3D& p = am->mVertices[v];
                a.positions[v] = glm::vec3(p.x, p.y, p.z) * s_;
                if (am->mNormals) a.normals[v] = {am->mNormals[v].x, am->mNormals[v].y, am->mNormals[v].z};
                if (am->mTextureCoords[0]) a.uvs[v] = {am->mTextureCoords[0][v].x, am->mTextureCoords[0][v].y};
            }
            for (unsigned f = 0; f < am->mNumFaces; ++f) {
                const aiFace& face = am->mFaces[f];
                if (face.mNumIndices != 3) continue;
                a.indices.insert(a.indices.end(), {face.mIndices[0], face.mIndices[1], face.mIndices[2]});
            }
            if (am->mNumBones > 0) {
                a.joints.assign(nv, glm::vec4(0));
                a.weights.assign(nv, glm::vec4(0));
                std::vector<uint8_t> used(nv, 0);
                for (unsigned b = 0; b < am->mNumBones; ++b) {
                    const aiBone* bone = am->mBones[b];
                    std::string bn = bone->mName.C_Str();
                    auto it = joint_of.find(bn);
                    int j;
                    if (it == joint_of.end()) {
                        j = static_cast<int>(mesh->joints.size());
                        joint_of.emplace(bn, j);
                        // The offset matrix must be scaled like the vertices, or the skin would be
                        // pulled away from its bones.
                        mesh->joints.push_back({bn, scaled(to_glm(bone->mOffsetMatrix), s_)});
                    } else {
                        j = it->second;
                    }
                    for (unsigned w = 0; w < bone->mNumWeights; ++w) {
                        const aiVertexWeight& vw = bone->mWeights[w];
                        if (vw.mVertexId >= nv || vw.mWeight <= 0) continue;
                        uint8_t& u = used[vw.mVertexId];
                        // A vertex has four slots, counted in `used`; further influences are
                        // ignored.
                        if (u >= 4) continue;
                        a.joints[vw.mVertexId][u] = static_cast<float>(j);
                        a.weights[vw.mVertexId][u] = vw.mWeight;
                        ++u;
                    }
                }
                for (unsigned v = 0; v < nv; ++v) {
                    glm::vec4& w = a.weights[v];
                    float sum = w.x + w.y + w.z + w.w;
                    if (sum > 0) {
                        // Makes the weights add up to 1: 0.5 and 0.3 become 0.625 and 0.375.
                        w /= sum;
                        continue;
                    }
                    // An unweighted vertex stays where the mesh puts it (as in the modeller),
                    // through a joint that follows no bone, instead of collapsing to the origin.
                    if (rigid_joint < 0) {
                        rigid_joint = static_cast<int>(mesh->joints.size());
                        mesh->joints.push_back({"", glm::mat4(1.f)});
                    }
                    a.joints[v] = glm::vec4(static_cast<float>(rigid_joint), 0, 0, 0);
                    w = {1, 0, 0, 0};
                }
            }
            // An index outside the material list gives the surface a null material.
            auto mat = am->mMaterialIndex < out_.materials.size() ? out_.materials[am->mMaterialIndex] : nullptr;
            surfaces.emplace_back(std::move(a), mat);
        }
        // In a skinned mesh every surface goes through the skin, also one without weights,
        // which stays rigid on the joint that follows no bone.
        for (auto& [a, mat] : surfaces) {
            // This has to wait until all surfaces are read: an unweighted one may come before the
            // first skinned one, when it is not yet known that the mesh has joints.
            if (!mesh->joints.empty() && a.joints.empty()) {
                if (rigid_joint < 0) {
                    rigid_joint = static_cast<int>(mesh->joints.size());
                    mesh->joints.push_back({"", glm::mat4(1.f)});
                }
                a.joints.assign(a.positions.size(), glm::vec4(static_cast<float>(rigid_joint), 0, 0, 0));
                a.weights.assign(a.positions.size(), glm::vec4(1, 0, 0, 0));
            }
            mesh->geometry->add_surface(std::move(a), mat);
        }
        // The returned index goes into the node. Meshes are not shared: two nodes that use the
        // same scene mesh each get their own copy.
        out_.meshes.push_back(mesh);
        return static_cast<int>(out_.meshes.size()) - 1;
    }

    // ---- materials

    std::shared_ptr<texture> load_texture(const aiMaterial* m, aiTextureType type) {
        // Returns null when the material names no texture of this type or the picture cannot be
        // had.
        aiString path;
        if (m->GetTextureCount(type) == 0 || m->GetTexture(type, 0, &path) != AI_SUCCESS) return nullptr;
        std::string p = path.C_Str();
        auto it = textures_.find(p);
        // A failed load is kept as null too, so a missing picture used by many materials is tried
        // once.
        if (it != textures_.end()) return it->second;
        std::shared_ptr<texture> tex;
        texture_options opt{.repeat = true};
        if (const aiTexture* emb = sc_->GetEmbeddedTexture(path.C_Str())) {
            image img;
            // For embedded textures a height of 0 means that the data is a compressed picture file
            // and the width is its size in bytes; otherwise it is raw texels.
            if (emb->mHeight == 0) {
                int w = 0, h = 0, ch = 0;
                // The last argument asks for four channels whatever the file has, which the copy
                // of w * h * 4 bytes relies on.
                unsigned char* px = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(emb->pcData),
                                                          static_cast<int>(emb->mWidth), &w, &h, &ch, 4);
                if (px) {
                    img = image(w, h);
                    std::memcpy(img.data(), px, size_t(w) * h * 4);
                    stbi_image_free(px);
                }
            } else {
                img = image(static_cast<int>(emb->mWidth), static_cast<int>(emb->mHeight));
                for (unsigned i = 0; i < emb->mWidth * emb->mHeight; ++i) {
                    const aiTexel& t = emb->pcData[i];
                    uint8_t* d = img.data() + size_t(i) * 4;
                    // assimp's texels lie in memory as blue, green, red, alpha, so they are copied
                    // channel by channel.
                    d[0] = t.r, d[1] = t.g, d[2] = t.b, d[3] = t.a;
                }
            }
            if (!img.empty()) tex = texture::from_image(std::move(img), opt);
        } else {
            std::filesystem::path fp(p);
            // Relative paths start at the model's folder, and `..` is resolved in the text alone:
            // `cars/../tex/a.png` becomes `tex/a.png`.
            std::string full = fp.is_absolute() ? p : (std::filesystem::path(dir_) / fp).lexically_normal().string();
            tex = texture::load(full, opt);  // a missing picture leaves the material without it
        }
        textures_.emplace(p, tex);
        return tex;
    }

    // Adds exactly one entry per scene material, in the same order, because `mesh_for` uses the
    // scene's material index directly.
    void convert_materials() {
        for (unsigned i = 0; i < sc_->mNumMaterials; ++i) {
            const aiMaterial* m = sc_->mMaterials[i];
            auto mat = std::make_shared<standard_material>();
            aiString name;
            if (m->Get(AI_MATKEY_NAME, name) == AI_SUCCESS) mat->name = name.C_Str();
            aiColor4D c;
            if (m->Get(AI_MATKEY_BASE_COLOR, c) == AI_SUCCESS || m->Get(AI_MATKEY_COLOR_DIFFUSE, c) == AI_SUCCESS)
                mat->albedo = {c.r, c.g, c.b, c.a};
            float opacity = 1.f;
            // An opacity of 1 leaves the alpha of the colour as it is; a lower one replaces it.
            if (m->Get(AI_MATKEY_OPACITY, opacity) == AI_SUCCESS && opacity < 1.f) mat->albedo.a = opacity;
            float f;
            // Without a roughness value it is derived from shininess: 25 gives 1 - sqrt(0.25) =
            // 0.5, and 100 or more gives 0.
            if (m->Get(AI_MATKEY_ROUGHNESS_FACTOR, f) == AI_SUCCESS)
                mat->roughness = f;
            else if (m->Get(AI_MATKEY_SHININESS, f) == AI_SUCCESS && f > 0)
                mat->roughness = glm::clamp(1.f - std::sqrt(f / 100.f), 0.f, 1.f);
            if (m->Get(AI_MATKEY_METALLIC_FACTOR, f) == AI_SUCCESS)
                mat->metallic = f;
            else if (fbx_ && m->Get(AI_MATKEY_REFLECTIVITY, f) == AI_SUCCESS)
                mat->metallic = f;  // Blender writes metallic there
            aiColor3D e;
            if (m->Get(AI_MATKEY_COLOR_EMISSIVE, e) == AI_SUCCESS) mat->emission = {e.r, e.g, e.b};
            if (m->Get(AI_MATKEY_EMISSIVE_INTENSITY, f) == AI_SUCCESS) mat->emission_energy = f;
            aiString mode;
            // A stated glTF mode decides alone, so an opaque material stays opaque even with an
            // alpha of 0.5. Without one, an alpha below 1 turns blending on.
            if (m->Get(AI_MATKEY_GLTF_ALPHAMODE, mode) == AI_SUCCESS) {
                std::string md = mode.C_Str();
                if (md == "BLEND")
                    mat->transparency = transparency_mode::alpha_blend;
                else if (md == "MASK")
                    mat->transparency = transparency_mode::alpha_scissor;
            } else if (mat->albedo.a < 1.f) {
                mat->transparency = transparency_mode::alpha_blend;
            }
            if (m->Get(AI_MATKEY_GLTF_ALPHACUTOFF, f) == AI_SUCCESS) mat->alpha_scissor_threshold = f;
            int two = 0;
            if (m->Get(AI_MATKEY_TWOSIDED, two) == AI_SUCCESS) mat->double_sided = two != 0;
            mat->albedo_texture = load_texture(m, aiTextureType_BASE_COLOR);
            // Files that know no base colour texture name their picture as diffuse.
            if (!mat->albedo_texture) mat->albedo_texture = load_texture(m, aiTextureType_DIFFUSE);
            mat->normal_texture = load_texture(m, aiTextureType_NORMALS);
            out_.materials.push_back(mat);
        }
    }

    // ---- clips

    std::string path_of_desc(int d) const {
        std::string p;
        // Climbs to node 0 and leaves it out, so paths are relative to the instance root: a door
        // below the body gives `body/door`.
        for (; d > 0; d = out_.nodes[d].parent) p = p.empty() ? out_.nodes[d].name : out_.nodes[d].name + "/" + p;
        return p;
    }

    void convert_clips() {
        out_.clips = std::make_shared<animation_library>();
        // Taken from the finished node list, one reason why clips are converted last.
        std::string skel = out_.skeleton_path();
        for (unsigned a = 0; a < sc_->mNumAnimations; ++a) {
            const aiAnimation* an = sc_->mAnimations[a];
            // Key times and durations are in ticks; without a stated rate 25 per second is
            // assumed, so 50 ticks last 2 seconds.
            double tps = an->mTicksPerSecond > 0 ? an->mTicksPerSecond : 25.0;
            std::string name = an->mName.length ? an->mName.C_Str() : "animation_" + std::to_string(a);
            auto clip = std::make_shared<animation>(name, static_cast<float>(an->mDuration / tps));
            for (unsigned c = 0; c < an->mNumChannels; ++c) {
                const aiNodeAnim* ch = an->mChannels[c];
                const aiNode* target = sc_->mRootNode->FindNode(ch->mNodeName);
                // A made-up root has no node in the prototype that a track could aim at.
                if (!target || (synthetic_root_ && target == sc_->mRootNode)) continue;
                std::string path;
                glm::mat4 pre(1.f);
                bool pre_on = false;
                if (bones_.count(target)) {
                    // Bones are addressed as skeleton path, colon, bone name; other nodes by their
                    // path alone.
                    path = skel + ":" + node_name(target);
                } else {
                    auto it = desc_index_.find(target);
                    if (it == desc_index_.end()) continue;
                    path = path_of_desc(it->second);
                    // Keys replace the node's own transform, which `walk` multiplied by `top_`, so
                    // without the same factor the model would tip over or shift once a clip plays.
                    // Bones need none, since the skeleton node carries it.
                    if (is_top(target) && top_ != glm::mat4(1.f)) {
                        pre = top_;
                        pre_on = true;
                    }
                }
                bone_transform pre_t = bone_transform::from_matrix(pre);
                if (ch->mNumPositionKeys > 0) {
                    int t = clip->add_track(track_type::position, path);
                    // The animation index, node name and channel word must match what
                    // `gltf_step_channels` stored; such a track then holds each key instead of
                    // blending.
                    if (steps_.count({a, node_name(target), "translation"}))
                        clip->track(t).interp = interpolation::nearest;
                    for (unsigned k = 0; k < ch->mNumPositionKeys; ++k) {
                        const auto& key = ch->mPositionKeys[k];
                        glm::vec3 v = glm::vec3(key.mValue.x, key.mValue.y, key.mValue.z) * s_;
                        // The 1 makes it a point, so the translation in `top_` counts as well.
                        if (pre_on) v = glm::vec3(pre * glm::vec4(v, 1.f));
                        clip->insert_key(t, static_cast<float>(key.mTime / tps), v);
                    }
                }
                if (ch->mNumRotationKeys > 0) {
                    int t = clip->add_track(track_type::rotation, path);
                    if (steps_.count({a, node_name(target), "rotation"}))
                        clip->track(t).interp = interpolation::nearest;
                    for (unsigned k = 0; k < ch->mNumRotationKeys; ++k) {
                        const auto& key = ch->mRotationKeys[k];
                        glm::quat q(key.mValue.w, key.mValue.x, key.mValue.y, key.mValue.z);
                        if (pre_on) q = pre_t.rotation * q;
                        clip->insert_key(t, static_cast<float>(key.mTime / tps), glm::normalize(q));
                    }
                }
                if (ch->mNumScalingKeys > 0) {
                    int t = clip->add_track(track_type::scale, path);
                    if (steps_.count({a, node_name(target), "scale"})) clip->track(t).interp = interpolation::nearest;
                    for (unsigned k = 0; k < ch->mNumScalingKeys; ++k) {
                        const auto& key = ch->mScalingKeys[k];
                        // Scale keys are ratios and are not multiplied by the unit factor.
                        clip->insert_key(t, static_cast<float>(key.mTime / tps),
                                         glm::vec3(key.mValue.x, key.mValue.y, key.mValue.z));
                    }
                }
            }
            out_.clips->add(name, clip);
        }
    }

    const aiScene* sc_;
    model_prototype& out_;
    std::string dir_;
    float s_;
    glm::mat4 axis_;
    bool fbx_;
    step_set steps_;
    glm::mat4 top_{1.f};
    bool synthetic_root_ = true;
    // Stays null when the file has no bones.
    const aiNode* skel_parent_ = nullptr;
    std::unordered_set<const aiNode*> bones_;
    std::unordered_map<const aiNode*, int> bone_index_;
    // Holds only nodes added by `walk`; bones are missing from it on purpose and are looked up in
    // `bones_`.
    std::unordered_map<const aiNode*, int> desc_index_;
    // -1 until `add_skeleton` has run; `finish_nodes` places no attachments while it is negative.
    int skeleton_desc_ = -1;
    // Pairs of a bone and the non-bone child that hangs on it.
    std::vector<std::pair<const aiNode*, const aiNode*>> pending_attached_;
    // Keyed by the path as the material states it, before it is joined with the folder.
    std::unordered_map<std::string, std::shared_ptr<texture>> textures_;
};

}  // namespace
#endif

// Returns null on failure and, if `error` is given, fills it with the path and the reason.
std::shared_ptr<model_prototype> model_importer::load(const std::string& path, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<model_prototype> {
        if (error) *error = path + ": " + why;
        return nullptr;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("no such file");
    // Has to come before `ReadFile`, which is where the large allocations would happen.
    if (auto why = model_file_check::problem(path)) return fail("refused before import: " + *why);
#ifndef VESK_HAS_ASSIMP
    return fail("model import is not built into this program");
#else
    Assimp::Importer imp;
    // Otherwise assimp splits FBX pivots into extra helper nodes, which would turn up among the
    // nodes and bones.
    imp.SetPropertyBool(AI_CONFIG_IMPORT_FBX_PRESERVE_PIVOTS, false);
    // Matches the four joint and weight slots per vertex in `mesh_for`.
    imp.SetPropertyInteger(AI_CONFIG_PP_LBW_MAX_WEIGHTS, 4);
    const aiScene* sc =
        imp.ReadFile(path, aiProcess_Triangulate | aiProcess_LimitBoneWeights | aiProcess_JoinIdenticalVertices |
                               aiProcess_GenSmoothNormals | aiProcess_FlipUVs | aiProcess_ValidateDataStructure);
    if (!sc || !sc->mRootNode) return fail(imp.GetErrorString());

    // FBX states its unit in centimetres per file unit, and which axis is up.
    float unit = 1.f;
    glm::mat4 axis(1.f);
    std::string ext = std::filesystem::path(path).extension().string();
    // Lower-casing lets `.FBX` match too; the cast is needed because `tolower` is undefined for
    // negative values.
    for (auto& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext == ".fbx" && sc->mMetaData) {
        double f = 0;
        float ff = 0;
        // The factor may be stored as double or float, and `Get` succeeds only for the stored
        // type, so both are tried. A factor of 1 gives 0.01 and 100 gives 1.
        if (sc->mMetaData->Get("UnitScaleFactor", f) && f > 0)
            unit = static_cast<float>(f / 100.0);
        else if (sc->mMetaData->Get("UnitScaleFactor", ff) && ff > 0)
            unit = ff / 100.f;
        int up = 1, up_sign = 1;
        sc->mMetaData->Get("UpAxis", up);
        sc->mMetaData->Get("UpAxisSign", up_sign);
        // Axis 2 is Z: turning by -90 degrees about X takes +Z to +Y. Files with another up axis
        // are not turned.
        if (up == 2)
            axis = glm::rotate(glm::mat4(1.f), glm::radians(-90.f * static_cast<float>(up_sign)), glm::vec3(1, 0, 0));
    }

    auto proto = std::make_shared<model_prototype>();
    // The file name without folder and extension, `sedan` for `cars/sedan.fbx`; the builder also
    // gives it to node 0.
    proto->name = std::filesystem::path(path).stem().string();
    step_set steps;
    if (ext == ".glb" || ext == ".gltf") steps = gltf_step_channels(path, ext == ".glb");
    // Runs while `imp` still owns the scene. The prototype keeps copies and no pointers into it,
    // so it outlives the importer.
    builder(sc, *proto, std::filesystem::path(path).parent_path().string(), unit, axis, ext == ".fbx", std::move(steps))
        .run();
    return proto;
#endif
}

}  // namespace engine

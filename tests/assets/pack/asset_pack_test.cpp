// Loads every file of the asset pack with assimp and checks what the game relies on: bone names,
// the "mixamo_com" take, clip lengths against the generator's table, kick timing, car node and
// material names, the dog's units, and that the pictures load, fit and tile.
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <assimp/Importer.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

namespace {

const fs::path ASSETS = VESK_SOURCE_ASSETS;
const fs::path TABLE = ASSETS / ".." / "tools" / "assets" / "clips.json";

const nlohmann::json& table() {
    // Parsed once, at the first call. A file that cannot be opened gives a null value, which the
    // tests check before they call at(), since at() throws on null. Malformed JSON throws out of
    // here.
    static const nlohmann::json t = [] {
        std::ifstream in(TABLE);
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }();
    return t;
}

// The importer owns the scene and frees it when it is destroyed, so both are kept together. A
// node, mesh or animation pointer is valid only while its Loaded lives.
struct Loaded {
    Assimp::Importer importer;
    const aiScene* scene = nullptr;
};

std::unique_ptr<Loaded> load(const fs::path& p) {
    auto l = std::make_unique<Loaded>();
    // ReadFile returns null on failure, and the reason stays in the importer's GetErrorString.
    // Triangulating lets triangles() count faces, and the validation step turns a broken structure
    // into a failed load.
    l->scene = l->importer.ReadFile(
        p.string(), aiProcess_Triangulate | aiProcess_LimitBoneWeights | aiProcess_ValidateDataStructure);
    return l;
}

std::string lower(std::string s) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char above 127 can have.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// Visits the node itself, then its subtrees in order, so a parent comes before its children. The
// node must not be null.
void each_node(const aiNode* n, const std::function<void(const aiNode*)>& f) {
    f(n);
    for (unsigned i = 0; i < n->mNumChildren; ++i) each_node(n->mChildren[i], f);
}

const aiNode* find_node(const aiScene* s, const std::function<bool(const aiNode*)>& pred) {
    const aiNode* found = nullptr;
    // The walk does not stop at a hit; the test on found keeps the first match in parent-first
    // order. Without a match the result is null.
    each_node(s->mRootNode, [&](const aiNode* n) {
        if (!found && pred(n)) found = n;
    });
    return found;
}

// World transform of a node in its bind pose, or posed by `anim` at `ticks` where it has channels.
aiMatrix4x4 world(const aiNode* n, const aiAnimation* anim = nullptr, double ticks = 0.0) {
    aiMatrix4x4 m;
    // Climbs from the node to the root and multiplies each parent's transform on from the left, so
    // the product maps the node's space to the scene's. The matrix starts as the identity.
    for (const aiNode* p = n; p; p = p->mParent) {
        aiMatrix4x4 local = p->mTransformation;
        for (unsigned c = 0; anim && c < anim->mNumChannels; ++c) {
            const aiNodeAnim* ch = anim->mChannels[c];
            // Channels are tied to nodes by name. An ancestor without a channel keeps its own
            // transform, so a partly keyed skeleton still poses.
            if (ch->mNodeName != p->mName) continue;
            // Samples one key track at the given ticks. Before the first key it holds the first
            // value and after the last key the last one. Between keys at 0 and 10, a time of 4
            // mixes them with f = 0.4. The track needs at least one key, and the keys must rise in
            // time.
            auto at = [ticks](auto* keys, unsigned count, auto mix) {
                if (count == 1 || ticks <= keys[0].mTime) return keys[0].mValue;
                for (unsigned k = 0; k + 1 < count; ++k) {
                    if (ticks <= keys[k + 1].mTime) {
                        const double f = (ticks - keys[k].mTime) / (keys[k + 1].mTime - keys[k].mTime);
                        return mix(keys[k].mValue, keys[k + 1].mValue, static_cast<float>(f));
                    }
                }
                return keys[count - 1].mValue;
            };
            const aiVector3D pos = at(ch->mPositionKeys, ch->mNumPositionKeys,
                                      [](aiVector3D a, aiVector3D b, float f) { return a + (b - a) * f; });
            const aiQuaternion rot =
                at(ch->mRotationKeys, ch->mNumRotationKeys, [](aiQuaternion a, aiQuaternion b, float f) {
                    aiQuaternion r;
                    // Spherical interpolation keeps the result a proper rotation; mixing the four
                    // components like a position would not.
                    aiQuaternion::Interpolate(r, a, b, f);
                    return r;
                });
            const aiVector3D scl = at(ch->mScalingKeys, ch->mNumScalingKeys,
                                      [](aiVector3D a, aiVector3D b, float f) { return a + (b - a) * f; });
            // The keyed values replace the node's own transform; they are not added on top of it.
            local = aiMatrix4x4(scl, rot, pos);
        }
        m = local * m;
    }
    return m;
}

// Assimp keeps the translation in the fourth column, so these three entries are where the node's
// origin lands.
aiVector3D origin(const aiMatrix4x4& m) { return {m.a4, m.b4, m.c4}; }

unsigned triangles(const aiScene* s) {
    unsigned t = 0;
    for (unsigned i = 0; i < s->mNumMeshes; ++i) t += s->mMeshes[i]->mNumFaces;
    return t;
}

std::vector<std::string> table_bones() { return table().at("bones").get<std::vector<std::string>>(); }

// at() throws for a clip the table does not know, so a wrong name fails the test instead of giving
// a length of zero.
double clip_seconds(const std::string& clip) { return table().at("clips").at(clip).at("seconds").get<double>(); }

}  // namespace

TEST(AssetPack, TableIsThere) {
    ASSERT_TRUE(fs::exists(TABLE)) << TABLE;
    ASSERT_FALSE(table().is_null());
    EXPECT_EQ(table().at("take"), "mixamo_com");
    // The figure and clip tests take their bone list from the table, so this count guards against
    // a list that has shrunk and would let them pass on too few names.
    EXPECT_EQ(table_bones().size(), 22u);
}

// Every clip file: one take "mixamo_com" of the table's length, keyed on every bone and nothing else.
TEST(AssetPack, ClipFilesHaveTheTakeLengthAndBones) {
    ASSERT_FALSE(table().is_null());
    const auto bones = table_bones();
    const std::set<std::string> bone_set(bones.begin(), bones.end());
    for (const auto& [file, clip] : table().at("files").items()) {
        SCOPED_TRACE(file);
        auto l = load(ASSETS / file);
        ASSERT_NE(l->scene, nullptr) << l->importer.GetErrorString();
        // Fatal, because the next line reads the first animation.
        ASSERT_EQ(l->scene->mNumAnimations, 1u);
        const aiAnimation* a = l->scene->mAnimations[0];
        EXPECT_STREQ(a->mName.C_Str(), "mixamo_com");
        // The rate divides the duration below, so zero has to stop the test here.
        ASSERT_GT(a->mTicksPerSecond, 0.0);
        // The duration is in ticks: 30 ticks at 30 per second make 1 s. The table's length must be
        // met to within a millisecond.
        EXPECT_NEAR(a->mDuration / a->mTicksPerSecond, clip_seconds(clip.get<std::string>()), 1e-3);
        std::set<std::string> keyed;
        unsigned moving = 0;
        for (unsigned c = 0; c < a->mNumChannels; ++c) {
            const aiNodeAnim* ch = a->mChannels[c];
            // This names each channel on an unknown bone; the set comparison after the loop also
            // catches bones that have no channel.
            EXPECT_TRUE(bone_set.count(ch->mNodeName.C_Str())) << "channel on " << ch->mNodeName.C_Str();
            keyed.insert(ch->mNodeName.C_Str());
            // Two keys or fewer count as a held bone, so a clip exported as a still pose fails the
            // check on moving.
            if (ch->mNumRotationKeys > 2) ++moving;
        }
        EXPECT_EQ(keyed, bone_set);
        EXPECT_GE(moving, 2u) << "the clip hardly moves";
    }
}

// A looping clip must end on the pose it starts with, or every loop jumps; so must every strike,
// hit and roll, which start from the guard and chain into each other. Only the held block pose
// and the knock-out end elsewhere.
TEST(AssetPack, ClipsEndOnTheirFirstPose) {
    ASSERT_FALSE(table().is_null());
    for (const auto& [file, clip] : table().at("files").items()) {
        const std::string name = clip.get<std::string>();
        if (name == "block" || name == "tod") continue;
        SCOPED_TRACE(file);
        auto l = load(ASSETS / file);
        ASSERT_NE(l->scene, nullptr);
        const aiAnimation* a = l->scene->mAnimations[0];
        for (unsigned c = 0; c < a->mNumChannels; ++c) {
            const aiNodeAnim* ch = a->mChannels[c];
            const aiQuaternion& q0 = ch->mRotationKeys[0].mValue;
            const aiQuaternion& q1 = ch->mRotationKeys[ch->mNumRotationKeys - 1].mValue;
            // For unit quaternions the dot product is the cosine of half the angle between them,
            // so 0.9995 allows about 3.6 degrees. The absolute value is needed because q and -q
            // are the same rotation.
            const float dot = q0.w * q1.w + q0.x * q1.x + q0.y * q1.y + q0.z * q1.z;
            EXPECT_GT(std::fabs(dot), 0.9995f) << ch->mNodeName.C_Str();
            const aiVector3D d = ch->mPositionKeys[0].mValue - ch->mPositionKeys[ch->mNumPositionKeys - 1].mValue;
            EXPECT_LT(d.Length(), 1e-3f) << ch->mNodeName.C_Str();
        }
    }
}

// Combo, finisher, trick and ultimate contacts are fractions of the clip lengths: the striking
// limb must be out at each of those moments, and the kicks from early on.
TEST(AssetPack, StrikesAreOutAtTheirContactTimes) {
    // One row for each clip file: the bone that strikes, the moments at which it must be out, and
    // whether it is judged as a kick or as a hand strike.
    struct Strike {
        const char* clip;
        const char* limb;
        std::vector<double> at;  // seconds, or negative = share of the clip length
        bool kick;
    };
    const std::vector<Strike> strikes = {
        {"punch", "mixamorig:RightHand", {0.45}, false},
        {"haken", "mixamorig:LeftHand", {0.40}, false},
        {"tritt", "mixamorig:RightFoot", {0.5, -0.16, -0.12}, true},
        {"sprungtritt", "mixamorig:RightFoot", {-0.2, -0.5, -0.16, -0.12}, true},
        {"wirbeltritt", "mixamorig:RightFoot", {-0.45, -0.16, -0.12}, true},
        {"aufwaerts", "mixamorig:RightHand", {-0.42}, false},
        {"knie", "mixamorig:RightLeg", {-0.42}, true},
    };
    for (const auto& s : strikes) {
        SCOPED_TRACE(s.clip);
        auto l = load(ASSETS / "figuren" / (std::string(s.clip) + ".fbx"));
        ASSERT_NE(l->scene, nullptr);
        const aiAnimation* a = l->scene->mAnimations[0];
        const aiNode* limb = l->scene->mRootNode->FindNode(s.limb);
        const aiNode* hips = l->scene->mRootNode->FindNode("mixamorig:Hips");
        ASSERT_TRUE(limb && hips);
        const double len = a->mDuration / a->mTicksPerSecond;
        // every strike starts from the guard, with the foot on the ground
        const aiVector3D start = origin(world(limb, a, 0.0));
        // Taken relative to the hips, so that a step or lunge of the whole body does not count as
        // the hand leaving the guard.
        const aiVector3D guard = start - origin(world(hips, a, 0.0));
        if (s.kick) {
            EXPECT_LT(start.y, 0.5f);
        }
        for (double t : s.at) {
            // A share is stored negative: -0.16 in a clip of 1.25 s gives 0.2 s, while 0.45 is
            // used as seconds directly.
            const double secs = t < 0 ? -t * len : t;
            const double ticks = secs * a->mTicksPerSecond;
            const aiVector3D posed = origin(world(limb, a, ticks));
            const aiVector3D rel = posed - origin(world(hips, a, ticks));
            // Kicks are judged by height in the scene, hands by their distance from the guard
            // position. A raised foot can stay close to the hips, and a punch may hardly change
            // its height.
            if (s.kick) {
                EXPECT_GT(posed.y, 0.5f) << "foot or knee not raised at " << secs << " s";
            } else {
                EXPECT_GT((rel - guard).Length(), 0.25f) << "hand not out of the guard at " << secs << " s";
            }
        }
    }
}

// Figures: the skeleton names, skin weights, size, facing and pictures the look code expects.
TEST(AssetPack, FiguresAreRiggedAndDressed) {
    ASSERT_FALSE(table().is_null());
    std::vector<fs::path> files;
    for (const auto& f : table().at("figures")) files.push_back(ASSETS / f.get<std::string>());
    for (const auto& m : table().at("menschen")) {
        const std::string model = m.at("model");
        files.push_back(ASSETS / "menschen" / model / (model + ".fbx"));
    }
    // The counts are fixed here, so adding a figure or a person to the table means changing this
    // line too.
    EXPECT_EQ(files.size(), 24u + 9u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        auto l = load(file);
        ASSERT_NE(l->scene, nullptr) << l->importer.GetErrorString();
        const aiScene* s = l->scene;
        for (const auto& b : table_bones()) EXPECT_NE(s->mRootNode->FindNode(b.c_str()), nullptr) << b;
        const unsigned tris = triangles(s);
        // The range bounds the cost of a figure from above and catches one that lost parts from
        // below. It covers all meshes of the file together.
        EXPECT_GE(tris, 1400u);
        EXPECT_LE(tris, 3200u);
        std::set<std::string> meshes;
        for (unsigned i = 0; i < s->mNumMeshes; ++i) {
            const aiMesh* m = s->mMeshes[i];
            meshes.insert(m->mName.C_Str());
            ASSERT_GT(m->mNumBones, 0u) << m->mName.C_Str();
            EXPECT_TRUE(m->HasTextureCoords(0));
            // Adds up the bone weights for each vertex. A vertex that no bone holds stays at 0 and
            // fails, as does one whose weights do not make up 1; such vertices would be displaced
            // when the figure is posed.
            std::vector<float> sum(m->mNumVertices, 0.0f);
            for (unsigned b = 0; b < m->mNumBones; ++b)
                for (unsigned w = 0; w < m->mBones[b]->mNumWeights; ++w)
                    sum[m->mBones[b]->mWeights[w].mVertexId] += m->mBones[b]->mWeights[w].mWeight;
            for (float w : sum) ASSERT_NEAR(w, 1.0f, 1e-3f) << m->mName.C_Str();
        }
        // The folder decides which rules apply: people from "menschen" are checked for their mesh
        // count and material names, the others for a Shirt mesh, a Body material and their
        // pictures.
        const bool library = contains(file.string(), "/menschen/");
        EXPECT_TRUE(meshes.count("Body"));
        if (library) {
            // street people come in crowds: one mesh per material keeps them at three draw calls
            EXPECT_EQ(s->mNumMeshes, 3u);
        } else {
            EXPECT_TRUE(meshes.count("Shirt")) << "outfits recolour the mesh named Shirt";
        }
        std::set<std::string> mats;
        for (unsigned i = 0; i < s->mNumMaterials; ++i) {
            const std::string name = s->mMaterials[i]->GetName().C_Str();
            mats.insert(name);
            aiString tex;
            // The picture's path is taken relative to the model's folder. DefaultMaterial may go
            // without one. The people's pictures are left to PeoplePicturesLoad.
            if (!library && s->mMaterials[i]->GetTexture(aiTextureType_DIFFUSE, 0, &tex) == AI_SUCCESS) {
                EXPECT_TRUE(fs::exists(file.parent_path() / tex.C_Str())) << tex.C_Str();
            } else if (!library && name != "DefaultMaterial") {
                ADD_FAILURE() << "material without its picture: " << name;
            }
        }
        if (library) {
            const std::string model = file.stem().string();
            std::string code;
            // The file stem equals the model name, because the paths above were built as
            // model/model.fbx. The code found for it is the prefix of the material names; if none
            // matched it would stay empty and the three checks would fail.
            for (const auto& m : table().at("menschen"))
                if (m.at("model") == model) code = m.at("code");
            for (const char* part : {"_body", "_head", "_opacity"}) EXPECT_TRUE(mats.count(code + part)) << code + part;
        } else {
            EXPECT_TRUE(mats.count("Body")) << "skin is the material named Body";
        }
        // standing in metres, facing +z with the left side at +x
        const float head = origin(world(s->mRootNode->FindNode("mixamorig:Head"))).y;
        // This is the height of the head joint, not of the crown, so the figure itself stands
        // taller than the value.
        EXPECT_GT(head, 1.35f);
        EXPECT_LT(head, 1.85f);
        // The toes must lie at least 5 cm ahead of the ankle along z, which fails a figure turned
        // sideways or backwards.
        EXPECT_GT(origin(world(s->mRootNode->FindNode("mixamorig:LeftToeBase"))).z,
                  origin(world(s->mRootNode->FindNode("mixamorig:LeftFoot"))).z + 0.05f);
        EXPECT_GT(origin(world(s->mRootNode->FindNode("mixamorig:LeftArm"))).x, 0.1f);
    }
}

TEST(AssetPack, PeoplePicturesLoad) {
    ASSERT_FALSE(table().is_null());
    for (const auto& m : table().at("menschen")) {
        const std::string model = m.at("model"), code = m.at("code");
        for (const char* part :
             {"_body_color.jpg", "_body_normal.jpg", "_head_color.jpg", "_head_normal.jpg", "_opacity_color.png"}) {
            const fs::path p = ASSETS / "menschen" / model / (code + part);
            SCOPED_TRACE(p.string());
            int w = 0, h = 0, n = 0;
            // The last argument forces four channels, whatever n reports for the file, so alpha is
            // at offset 3 of each pixel. A picture stored without alpha reads as 255 throughout
            // and fails the check for clear pixels.
            unsigned char* px = stbi_load(p.string().c_str(), &w, &h, &n, 4);
            ASSERT_NE(px, nullptr);
            if (std::string(part) == "_opacity_color.png") {
                bool clear = false, solid = false;
                // One fully clear and one fully solid pixel are enough; values in between count
                // for neither.
                for (int i = 0; i < w * h; ++i) {
                    clear |= px[i * 4 + 3] == 0;
                    solid |= px[i * 4 + 3] == 255;
                }
                EXPECT_TRUE(clear && solid) << "the hair picture needs cut-out edges";
            }
            stbi_image_free(px);
        }
    }
}

// Cars: what model normalising looks for, with the head lamps at +z.
TEST(AssetPack, CarsFollowTheNamingContract) {
    struct Car {
        const char* file;
        float length;
        bool police;
    };
    const Car cars[] = {{"kiri86.glb", 4.3f, false},          {"shvan92.glb", 4.8f, false},
                        {"fairheaven_lt80.glb", 5.1f, false}, {"fairheaven_sw84.glb", 5.1f, false},
                        {"fairheaven_taxi.glb", 5.1f, false}, {"fairheaven_polizei.glb", 5.1f, true}};
    for (const auto& c : cars) {
        SCOPED_TRACE(c.file);
        auto l = load(ASSETS / "fahrzeuge" / c.file);
        ASSERT_NE(l->scene, nullptr) << l->importer.GetErrorString();
        const aiScene* s = l->scene;
        // bounding box of every mesh in model space
        aiVector3D lo(1e9f), hi(-1e9f);
        // Boxes by node, in the same space as lo and hi, so that the lamps can be placed against
        // the whole car.
        std::map<const aiNode*, std::pair<aiVector3D, aiVector3D>> boxes;
        each_node(s->mRootNode, [&](const aiNode* n) {
            const aiMatrix4x4 m = world(n);
            for (unsigned i = 0; i < n->mNumMeshes; ++i) {
                const aiMesh* mesh = s->mMeshes[n->mMeshes[i]];
                for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
                    const aiVector3D p = m * mesh->mVertices[v];
                    // The first vertex of a node enters an inverted box, which that vertex then
                    // replaces; later ones get the existing entry. A node without vertices has no
                    // entry, hence the count check on the lamps below.
                    auto& b = boxes.try_emplace(n, aiVector3D(1e9f), aiVector3D(-1e9f)).first->second;
                    for (int k = 0; k < 3; ++k) {
                        lo[k] = std::min(lo[k], p[k]);
                        hi[k] = std::max(hi[k], p[k]);
                        b.first[k] = std::min(b.first[k], p[k]);
                        b.second[k] = std::max(b.second[k], p[k]);
                    }
                }
            }
        });
        EXPECT_NEAR(hi.z - lo.z, c.length, 0.25f);
        const aiNode* lamps = find_node(s, [](const aiNode* n) {
            const std::string name = n->mName.C_Str();
            // Glass covers are passed over, so that the lamps themselves are measured.
            return contains(name, "Headlights") && !contains(lower(name), "glass");
        });
        ASSERT_NE(lamps, nullptr);
        ASSERT_TRUE(boxes.count(lamps));
        // Even the rear edge of the lamps must lie 1.5 m ahead of the middle. A car of 4.3 m
        // centred on 0 has its nose at 2.15, so its lamps must begin beyond 1.5.
        EXPECT_GT(boxes[lamps].first.z, (lo.z + hi.z) / 2 + 1.5f) << "head lamps must sit at the +z end";
        // outermost wheel nodes only: none of their ancestors below the root may be a wheel
        unsigned wheels = 0, steering = 0;
        each_node(s->mRootNode, [&](const aiNode* n) {
            const std::string name = n->mName.C_Str();
            if (!contains(name, "Wheel")) return;
            // The steering wheel has "Wheel" in its name too and must not count among the four.
            // The return leaves only this visit; the walk still goes on to the children.
            if (contains(lower(name), "steering")) {
                ++steering;
                return;
            }
            // A rim or tyre below a wheel node belongs to that wheel and is not counted again. The
            // root is left out of the climb, so a root with "wheel" in its name does not hide them
            // all.
            for (const aiNode* p = n->mParent; p && p != s->mRootNode; p = p->mParent)
                if (contains(lower(p->mName.C_Str()), "wheel")) return;
            ++wheels;
        });
        EXPECT_EQ(wheels, 4u);
        EXPECT_GE(steering, 1u);
        auto has_node = [&](const std::function<bool(const std::string&)>& pred) {
            // Only nodes that carry a mesh count, so an empty group with the right name does not
            // satisfy the contract.
            return find_node(s, [&](const aiNode* n) { return n->mNumMeshes > 0 && pred(n->mName.C_Str()); }) !=
                   nullptr;
        };
        EXPECT_TRUE(has_node([](const std::string& n) { return contains(lower(n), "glass"); }));
        EXPECT_TRUE(has_node([](const std::string& n) { return contains(lower(n), "brakelight"); }));
        EXPECT_TRUE(has_node(
            [](const std::string& n) { return contains(lower(n), "headlights") && !contains(lower(n), "glass"); }));
        bool bodymat = false;
        for (unsigned i = 0; i < s->mNumMaterials; ++i)
            bodymat |= contains(lower(s->mMaterials[i]->GetName().C_Str()), "bodymat");
        EXPECT_TRUE(bodymat);
        const aiNode* bar = find_node(s, [](const aiNode* n) {
            const std::string name = n->mName.C_Str();
            // The size is tested first because size() - 8 would wrap round for a shorter name. The
            // name must end in Lightbar; containing it is not enough.
            return name.size() >= 8 && name.compare(name.size() - 8, 8, "Lightbar") == 0;
        });
        // Works both ways: the police car must have the bar, and no other car may have one.
        EXPECT_EQ(bar != nullptr, c.police);
    }
}

// The dog: scaled by about 0.115 and lifted by 2.584 units in the game, front along +x.
TEST(AssetPack, DogStandsInItsUnitsAndWalks) {
    auto l = load(ASSETS / "tiere" / "hund.glb");
    ASSERT_NE(l->scene, nullptr) << l->importer.GetErrorString();
    const aiScene* s = l->scene;
    ASSERT_GE(s->mNumAnimations, 1u);
    // The first animation must be a real movement, so a RESET pose in first place fails.
    EXPECT_STRNE(s->mAnimations[0]->mName.C_Str(), "RESET");
    EXPECT_GT(s->mAnimations[0]->mDuration, 0.0);
    float lowest = 1e9f, front = -1e9f, back = 1e9f;
    each_node(s->mRootNode, [&](const aiNode* n) {
        const aiMatrix4x4 m = world(n);
        for (unsigned i = 0; i < n->mNumMeshes; ++i) {
            const aiMesh* mesh = s->mMeshes[n->mMeshes[i]];
            for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
                const aiVector3D p = m * mesh->mVertices[v];
                lowest = std::min(lowest, p.y);
                front = std::max(front, p.x);
                back = std::min(back, p.x);
            }
        }
    });
    // Lifting by 2.584 units then brings the lowest vertex to the ground, to within 0.03 units.
    EXPECT_NEAR(lowest, -2.584f, 0.03f);
    const aiNode* head = s->mRootNode->FindNode("Kopf");
    const aiNode* tail = s->mRootNode->FindNode("Schwanz");
    ASSERT_TRUE(head && tail);
    // The head must lie further along +x than the tail; the extent checked below would be the same
    // for a dog facing backwards.
    EXPECT_GT(origin(world(head)).x, origin(world(tail)).x);
    EXPECT_GT(front - back, 6.0f);  // about 0.8 m once scaled
}

// Pictures: every file the game names loads, stays small, and the repeating ones tile.
TEST(AssetPack, PicturesLoadFitAndTile) {
    // A path below the assets and whether the picture is repeated across a surface, which adds the
    // seam check.
    struct Pic {
        std::string file;
        bool tiles;
    };
    std::vector<Pic> pics;
    // Each stem stands for two files, the colour picture and its normal map, and both must tile.
    for (const char* stem : {"asphalt", "gehweg", "backstein", "backstein2", "putz", "blech", "rollladen"}) {
        pics.push_back({std::string("texturen/") + stem + "_diff.jpg", true});
        pics.push_back({std::string("texturen/") + stem + "_nor.jpg", true});
    }
    for (const char* f : {"gitter_diff.jpg", "dreck.png", "stoffkorn.png"})
        pics.push_back({std::string("texturen/") + f, true});
    for (const char* f :
         {"blut.png", "graffiti_atlas.png", "fleck_oel.png", "fleck_dreck.png", "fleck_laub.png", "fleck_kaugummi.png"})
        pics.push_back({std::string("texturen/") + f, false});
    for (const char* f : {"schlag", "block", "rolle", "auto", "trick", "gas", "bremse", "ulti"})
        pics.push_back({std::string("texturen/symbole/") + f + ".png", false});
    for (const auto& p : pics) {
        SCOPED_TRACE(p.file);
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load((ASSETS / p.file).string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr);
        EXPECT_LE(w, 512);
        EXPECT_LE(h, 512);
        if (p.tiles) {
            // the seam across the wrap must look like any other pair of neighbouring columns or rows
            auto diff = [&](int x0, int y0, int x1, int y1) {
                // Compares red and alpha only; a seam that shows in green or blue alone goes
                // unnoticed.
                return std::abs(int(px[(y0 * w + x0) * 4]) - int(px[(y1 * w + x1) * 4])) +
                       std::abs(int(px[(y0 * w + x0) * 4 + 3]) - int(px[(y1 * w + x1) * 4 + 3]));
            };
            double seam_x = 0, inner_x = 0, seam_y = 0, inner_y = 0;
            for (int y = 0; y < h; ++y) {
                // The seam pairs the last column with the first, as they meet when the picture
                // repeats. The two middle columns give the measure of what is normal for this
                // picture.
                seam_x += diff(w - 1, y, 0, y);
                inner_x += diff(w / 2 - 1, y, w / 2, y);
            }
            for (int x = 0; x < w; ++x) {
                seam_y += diff(x, h - 1, x, 0);
                inner_y += diff(x, h / 2 - 1, x, h / 2);
            }
            // The share of 4 per row keeps an even picture, whose inner sum is near zero, from
            // failing on slight noise. With 512 rows and an inner sum of 1500 the limit is 3000 +
            // 2048 = 5048.
            EXPECT_LE(seam_x, 2.0 * inner_x + 4.0 * h);
            EXPECT_LE(seam_y, 2.0 * inner_y + 4.0 * w);
        }
        stbi_image_free(px);
    }
    int w = 0, h = 0, n = 0;
    unsigned char* start = stbi_load((ASSETS / "vesk_start.png").string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(start, nullptr);
    EXPECT_GT(w, h) << "a landscape title card";
    stbi_image_free(start);
}

TEST(AssetPack, StaysUnderFortyMegabytes) {
    std::uintmax_t total = 0;
    // Goes through all subfolders, so any file put below the assets counts, whether a test names
    // it or not.
    for (const auto& e : fs::recursive_directory_iterator(ASSETS))
        if (e.is_regular_file()) total += e.file_size();
    // The limit is 41,943,040 bytes, counted as file sizes and not as space taken on disk.
    EXPECT_LE(total, 40u * 1024u * 1024u);
}

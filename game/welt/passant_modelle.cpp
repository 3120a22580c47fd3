#include "game/welt/passant_modelle.hpp"

#include <cstdio>

#include "engine/anim/model_importer.hpp"
#include "engine/anim/model_prototype.hpp"
#include "engine/io/asset_lookup.hpp"

namespace spiel {

namespace {
// Shared by every holder; a model goes when the last one holding it does (with its window's
// context, so no test or scene reuses meshes of a context that is gone).
std::map<std::string, std::weak_ptr<engine::model_prototype>>& geladen() {
    static std::map<std::string, std::weak_ptr<engine::model_prototype>> m;
    return m;
}
}  // namespace

passant_modelle::passant_modelle() {
    for (int i = 1; i <= ANZAHL; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "figuren/passant_%d.fbx", i);
        if (engine::asset_lookup::exists(name)) dateien_.push_back(name);
    }
}

std::unique_ptr<engine::node_3d> passant_modelle::machen(uint32_t wahl, std::string* datei) {
    if (dateien_.empty()) return nullptr;
    const std::string& d = dateien_[wahl % dateien_.size()];
    if (datei) *datei = d;
    auto& proto = gehalten_[d];
    if (!proto) proto = geladen()[d].lock();
    if (!proto) {
        if (auto pfad = engine::asset_lookup::find(d)) proto = engine::model_importer::load(pfad->string());
        if (proto) geladen()[d] = proto;
    }
    return proto ? proto->instantiate() : nullptr;
}

}  // namespace spiel

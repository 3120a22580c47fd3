// The passer-by models beside the people library (figuren/passant_1.fbx .. _12.fbx): which of
// them exist, and each loaded once while anyone holds it, so the walkers and the standing people
// share one copy of a model and its pictures (uploaded once, not once per service).
//   passant_modelle modelle;                       // looks the files up
//   if (auto f = modelle.machen(z.next_u32())) halter->add_child(std::move(f));
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class model_prototype;
class node_3d;
}  // namespace engine

namespace spiel {

class passant_modelle {
public:
    static constexpr int ANZAHL = 12;

    passant_modelle();

    const std::vector<std::string>& dateien() const { return dateien_; }
    bool leer() const { return dateien_.empty(); }
    // A new figure of the model chosen by `wahl` (modulo the models found); none when the
    // file cannot be read. `datei` tells which model it is.
    std::unique_ptr<engine::node_3d> machen(uint32_t wahl, std::string* datei = nullptr);

private:
    std::vector<std::string> dateien_;
    std::map<std::string, std::shared_ptr<engine::model_prototype>> gehalten_;
};

}  // namespace spiel

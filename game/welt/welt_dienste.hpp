// The world services the city root creates as its children, in their fixed order, and the
// factories that make them. A service whose factory is not registered yet is skipped, so a
// new service only adds its factory:
//   welt_fabriken f;
//   f["verkehr"] = [] { return std::make_unique<verkehr>(); };
//   root->get_node("Umgebung")->add_child(std::make_unique<stadt>(f));
#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/node.hpp"

namespace spiel {

struct welt_dienst {
    const char* name;    // "" keeps the service's own name
    const char* skript;  // the factory's key
};

// The first is made before the city is built, the others after it. Two dependencies rest on
// the order: the animation level of detail exists before the ring spectators register with
// it, and the weather exists before the day clock, whose start-up looks it up.
inline constexpr std::array<welt_dienst, 31> WELT_DIENSTE = {{
    {"AnimLod", "anim_lod"},
    {"Verkehr", "verkehr"},
    {"Passanten", "passanten"},
    {"", "minikarte"},
    {"", "filmlook"},
    {"Dampf", "dampf"},
    {"", "wolken"},
    {"", "wind"},
    {"", "tauben"},
    {"", "gleiter"},
    {"Skyline", "skyline"},
    {"Belohnungen", "belohnungen"},
    {"Ereignisse", "ereignisse"},
    {"Leben", "leben"},
    {"Tiere", "tiere"},
    {"Sammeln", "sammeln"},
    {"Rennen", "rennen"},
    {"UntergrundArena", "arena"},
    {"Leistung", "leistung"},
    {"Wetter", "wetter"},
    {"Tageszeit", "tageszeit"},
    {"Fahndung", "fahndung"},
    {"Viertel", "viertel"},
    {"Auftraege", "auftraege"},
    {"Aufgaben", "aufgaben"},
    {"KampfExtras", "kampfextras"},
    {"Strassenkampf", "strassenkampf"},
    {"Serie", "serie"},
    {"Tagebuch", "tagebuch"},
    {"Revier", "revier"},
    {"Ergebnis", "ergebnis"},
}};

using welt_fabrik = std::function<std::unique_ptr<engine::node>()>;
using welt_fabriken = std::map<std::string, welt_fabrik>;

}  // namespace spiel

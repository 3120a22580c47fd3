#include "game/welt/welt_knoten.hpp"

#include <memory>

#include "game/figur/anim_lod.hpp"
#include "game/kampf/zuhause.hpp"
#include "game/welt/leben.hpp"
#include "game/welt/leistung.hpp"
#include "game/welt/passanten.hpp"
#include "game/welt/raster.hpp"
#include "game/welt/tageszeit.hpp"
#include "game/welt/viertel.hpp"
#include "game/welt/wetter.hpp"

namespace spiel {

// Her door is named twice, by the fight rules below the city and by the grid; they must agree.
static_assert(HEIM.x == zuhause::ZUHAUSE.x && HEIM.y == zuhause::ZUHAUSE.y && HEIM.z == zuhause::ZUHAUSE.z);

void welt_dienste_eintragen(welt_fabriken& dienste) {
    dienste["anim_lod"] = [] { return std::make_unique<anim_lod>(); };
    dienste["wetter"] = [] { return std::make_unique<wetter>(); };
    dienste["tageszeit"] = [] { return std::make_unique<tageszeit>(); };
    dienste["viertel"] = [] { return std::make_unique<viertel>(); };
    dienste["leistung"] = [] { return std::make_unique<leistung>(); };
    dienste["passanten"] = [] { return std::make_unique<passanten>(); };
    dienste["leben"] = [] { return std::make_unique<leben>(); };
}

}  // namespace spiel

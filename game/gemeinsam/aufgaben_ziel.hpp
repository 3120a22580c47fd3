// What systems report to the daily tasks (group "aufgaben"): an event id and an amount. The
// tasks implement it; reporters look the node up and skip when there is none.
//   if (auto* a = tree->first_in_group_as<spiel::aufgaben_ziel>(spiel::aufgaben_ziel::GRUPPE))
//       a->melden("strecke", 50);
#pragma once
#include <string_view>

namespace spiel {

class aufgaben_ziel {
public:
    static constexpr const char* GRUPPE = "aufgaben";
    virtual ~aufgaben_ziel() = default;
    virtual void melden(std::string_view id, int zahl) = 0;
};

}  // namespace spiel

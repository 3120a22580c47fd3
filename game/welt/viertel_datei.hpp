// What viertel.cfg holds, read without the district service (the loader's checks on their own):
//   engine::config_file f;  f.load(engine::user_data::file(spiel::viertel::DATEI));
//   std::vector<int> gefunden = spiel::viertel_datei::entdeckt_lesen(f);   // each of 0..4 once
#pragma once
#include <vector>

#include "engine/io/config_file.hpp"

namespace spiel {

class viertel_datei {
public:
    // The discovered indices of a loaded file: whole numbers 0..4, each once, in file order;
    // anything else in the list is ignored.
    static std::vector<int> entdeckt_lesen(const engine::config_file& datei);
};

}  // namespace spiel

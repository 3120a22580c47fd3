#include "game/schale/einstellungen.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/file_io.hpp"
#include "engine/io/keep_aside.hpp"
#include "engine/io/user_data.hpp"
#include "engine/platform/os.hpp"

namespace spiel {
namespace {

struct grenze {
    std::string_view schluessel;
    double min, max;
};
// The file is outside input (hand edits, damage): a volume of 10 would mean +20 dB on the master
// bus, a text size of 10 a menu too big to reach its own buttons. Both stay within what their
// settings page can set.
constexpr std::array<grenze, 2> GRENZEN{{{"lautstaerke", 0.0, 1.0}, {"schrift", 1.0, 1.4}}};

// The file is read again only when it has changed: reads happen every frame and every physics
// step, and a huge or special file must not cost more than a look at its size, time and inode.
struct gelesene_datei {
    std::optional<engine::file_identity> kennung;  // empty: read at the next use
    engine::config_file inhalt;
    bool gut = false;

    const engine::config_file& aktuell() {
        static const engine::config_file leer;
        const auto pfad = einstellungen::pfad();
        const std::optional<engine::file_identity> jetzt = engine::identify(pfad);
        if (jetzt && kennung == jetzt) return gut ? inhalt : leer;
        kennung.reset();
        engine::read_result r = engine::read_whole_file(pfad);
        if (r.status == engine::read_status::missing) return leer;
        gut = r.status == engine::read_status::ok && inhalt.parse(r.text);
        if (gut) {
            kennung = jetzt;
            return inhalt;
        }
        inhalt.clear();
        // A bad file that could not be moved is not tried again while it stays the same.
        if (!engine::keep_aside(pfad)) kennung = jetzt;
        return leer;
    }
};

gelesene_datei& gelesen() {
    static gelesene_datei g;
    return g;
}

const engine::config_file& lesen_frisch() { return gelesen().aktuell(); }

template <class F>
bool setzen(F&& setze) {
    engine::config_file cfg;
    engine::load_status status = cfg.load(einstellungen::pfad());
    // A file that could be neither read nor kept aside would be destroyed by this save.
    if (!engine::may_save_after(status)) {
        engine::log_warn("einstellungen.cfg can neither be read nor kept aside; the setting is not saved");
        return false;
    }
    setze(cfg);
    const bool ok = cfg.save(einstellungen::pfad());
    gelesen().kennung.reset();
    return ok;
}

}  // namespace

std::filesystem::path einstellungen::pfad() { return engine::user_data::file(DATEI); }

einstellungen::standard_wert einstellungen::standard(std::string_view abschnitt, std::string_view schluessel) {
    if (abschnitt == "spiel" && schluessel == "sprache") return sprache_standard();
    if (abschnitt == "grafik" && schluessel == "stufe") return int64_t{stufe_standard()};
    for (const eintrag& e : SCHLUESSEL)
        if (e.abschnitt == abschnitt && e.schluessel == schluessel) return e.standard;
    return false;
}

bool einstellungen::lesen(std::string_view abschnitt, std::string_view schluessel, bool std) {
    return lesen_frisch().get_bool(abschnitt, schluessel, std);
}

double einstellungen::lesen(std::string_view abschnitt, std::string_view schluessel, double std) {
    double v = lesen_frisch().get_float(abschnitt, schluessel, std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(v)) return std;  // absent, or not a finite number
    if (abschnitt == "spiel")
        for (const grenze& g : GRENZEN)
            if (g.schluessel == schluessel) v = std::clamp(v, g.min, g.max);
    return v;
}

int64_t einstellungen::lesen(std::string_view abschnitt, std::string_view schluessel, int64_t std) {
    return lesen_frisch().get_int(abschnitt, schluessel, std);
}

std::string einstellungen::lesen(std::string_view abschnitt, std::string_view schluessel, std::string_view std) {
    return lesen_frisch().get_text(abschnitt, schluessel, std);
}

bool einstellungen::speichern(std::string_view abschnitt, std::string_view schluessel, bool wert) {
    return setzen([&](engine::config_file& c) { c.set_bool(abschnitt, schluessel, wert); });
}

bool einstellungen::speichern(std::string_view abschnitt, std::string_view schluessel, double wert) {
    return setzen([&](engine::config_file& c) { c.set_float(abschnitt, schluessel, wert); });
}

bool einstellungen::speichern(std::string_view abschnitt, std::string_view schluessel, int64_t wert) {
    return setzen([&](engine::config_file& c) { c.set_int(abschnitt, schluessel, wert); });
}

bool einstellungen::speichern(std::string_view abschnitt, std::string_view schluessel, std::string_view wert) {
    return setzen([&](engine::config_file& c) { c.set_text(abschnitt, schluessel, wert); });
}

bool einstellungen::vibration_an() {
    if (lauf().vib_merker < 0) lauf().vib_merker = lesen("spiel", "vibration", true) ? 1 : 0;
    return lauf().vib_merker == 1;
}

double einstellungen::lautstaerke() { return einstellung("lautstaerke", 1.0); }

std::string_view einstellungen::sprache_standard() { return engine::os::language() == "de" ? "de" : "en"; }

std::string einstellungen::sprache() { return lesen("spiel", "sprache", sprache_standard()); }

bool einstellungen::musik_an() { return lesen("ton", "musik", true); }

int einstellungen::stufe_standard() { return engine::os::is_phone() || engine::os::is_web() ? 0 : 1; }

int einstellungen::stufe_gespeichert() {
    return static_cast<int>(std::clamp<int64_t>(lesen("grafik", "stufe", int64_t{stufe_standard()}), 0, 2));
}

}  // namespace spiel

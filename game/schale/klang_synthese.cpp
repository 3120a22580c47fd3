/*
 * Renders the game's sounds from short recipes. alle_bauen runs the recipes one after another;
 * each fills a puffer of doubles and may leave [-1, 1], because umwandeln scales the finished
 * buffer by its own peak. The recipes with noise share one zufall by reference, so one draw more
 * or fewer in a recipe changes the noise of those after it. Recipes without that parameter leave
 * the others as they are.
 */
#include "game/schale/klang_synthese.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/pcg32.hpp"

namespace spiel {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double R = klang_synthese::RATE;

using puffer = std::vector<double>;

// The one random stream of all recipes; the order of draws is part of every sound.
class zufall {
public:
    explicit zufall(uint64_t saat) : rng_(saat) {}
    double rauschen() { return double(rng_.randf()) * 2.0 - 1.0; }  // noise in [-1, 1]
    double gleich(double von, double bis) { return von + (bis - von) * double(rng_.randf()); }
    double eins() { return double(rng_.randf()); }                     // [0, 1)
    int ganz(int von, int bis) { return rng_.randi_range(von, bis); }  // both ends included

private:
    engine::pcg32 rng_;
};

// The zeros matter: some recipes layer their parts with +=, and vogel leaves its pauses unwritten.
// 0.5 s gives 11025 samples.
puffer neu(double sekunden) { return puffer(size_t(klang_synthese::laenge(sekunden)), 0.0); }

// A punch thump: a falling sine body and a short burst of smoothed noise.
puffer schlag(zufall& z, double tiefe, double laenge) {
    puffer b = neu(laenge);
    double phi = 0, y = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / R;
        // Falls from 160 Hz towards 50 Hz; with tiefe 0.75 from 120 Hz towards 37.5 Hz.
        double f = (50 + 110 * std::exp(-30 * t)) * tiefe;
        // The phase is summed step by step because f changes; sin(2 * PI * f * t) would apply each
        // new f to all the time gone by.
        phi += 2 * PI * f / R;
        double body = std::sin(phi) * std::exp(-t / (0.3 * laenge));
        y += 0.4 * (z.rauschen() - y);
        b[i] = body + y * std::exp(-t / 0.02) * 0.9;
    }
    return b;
}

puffer schwung(zufall& z) {
    puffer b = neu(0.24);
    const double n = double(b.size());
    double y1 = 0, y2 = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double x = double(i) / n;
        double s = std::sin(PI * x);
        double h = s * s;
        // h runs 0, 1, 0 and drives filter and volume alike: a climbs from 0.03 to 0.38, so the
        // noise is brightest where it is loudest.
        double a = 0.03 + 0.35 * h;
        y1 += a * (z.rauschen() - y1);
        y2 += 0.5 * a * (y1 - y2);
        b[i] = (y1 - 0.5 * y2) * h;
    }
    return b;
}

puffer block(zufall& z) {
    static constexpr double TEILE[4][2] = {{1180, 0.09}, {1770, 0.06}, {2650, 0.04}, {620, 0.12}};
    puffer b = neu(0.32);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / R;
        double s = 0;
        for (auto& p : TEILE) s += std::sin(2 * PI * p[0] * t) * std::exp(-t / p[1]);
        b[i] = s + z.rauschen() * std::exp(-t / 0.006) * 0.8;
    }
    return b;
}

puffer konter() {
    const double l = 0.5;
    puffer b = neu(l);
    double phi = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / R;
        // Glides from 420 Hz to 420 * 3.5 = 1470 Hz in the first 0.25 s; min holds it there for
        // the rest.
        double f = 420 * std::pow(3.5, std::min(2 * t / l, 1.0));
        phi += 2 * PI * f / R;
        double env = std::min(t / 0.01, 1.0) * std::exp(-t / (0.35 * l));
        b[i] = (std::sin(phi) + 0.4 * std::sin(2 * phi) + 0.2 * std::sin(3.01 * phi)) * env;
    }
    return b;
}

puffer ko(zufall& z) {
    puffer b = neu(1.0);
    double phi = 0, y = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / R;
        phi += 2 * PI * (38 + 90 * std::exp(-8 * t)) / R;
        y += 0.04 * (z.rauschen() - y);
        b[i] = std::sin(phi) * std::exp(-t / 0.35) + 3 * y * std::exp(-t / 0.5);
    }
    return b;
}

puffer gong() {
    // Each row holds a multiple of 165 Hz, a strength and a decay time in seconds. The first two
    // lie 0.66 Hz apart, which makes the tone swell about every 1.5 s.
    static constexpr double TEILE[6][3] = {{1.0, 1.0, 1.8},   {1.004, 0.6, 1.7}, {2.0, 0.4, 1.1},
                                           {2.76, 0.35, 0.8}, {4.07, 0.2, 0.5},  {5.4, 0.12, 0.35}};
    puffer b = neu(1.8);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / R;
        double s = 0;
        for (auto& p : TEILE) s += std::sin(2 * PI * 165 * p[0] * t) * p[1] * std::exp(-t / p[2]);
        b[i] = s * std::min(t / 0.004, 1.0);
    }
    return b;
}

puffer jubel(zufall& z) {
    puffer b = neu(2.8);
    const double n = double(b.size());
    double s = 0.7, g = 0.7, y1 = 0, y2 = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i % 2205 == 0) g = z.gleich(0.5, 1.0);  // a new crowd level every 0.1 s
        // s creeps towards g over some 2000 samples, about 0.09 s, so a new level does not come as
        // a jump.
        s += 0.0005 * (g - s);
        y1 += 0.3 * (z.rauschen() - y1);
        y2 += 0.05 * (y1 - y2);
        double x = double(i) / n;
        double env = std::min(x / 0.12, 1.0) * std::min((1 - x) / 0.4, 1.0);
        b[i] = (y1 - y2) * env * s;
    }
    return b;
}

puffer sieg() {
    static constexpr double NOTEN[4][3] = {
        {523.25, 0.14, 0.0}, {659.25, 0.14, 0.14}, {783.99, 0.14, 0.28}, {1046.5, 0.7, 0.42}};
    puffer b = neu(1.4);
    for (auto& note : NOTEN) {
        const double f = note[0], d = note[1];
        size_t start = size_t(note[2] * R);
        // Each note rings 0.25 s past its length: the first lasts until 0.39 s while the second
        // starts at 0.14 s, hence the += below. The last ends at 1.37 s, inside the buffer.
        size_t dauer = size_t(klang_synthese::laenge(d + 0.25));
        for (size_t k = 0; k < dauer && start + k < b.size(); ++k) {
            double t = double(k) / R;
            double env = std::min(t / 0.01, 1.0) * std::exp(-t / (0.8 * d + 0.05));
            b[start + k] +=
                (std::sin(2 * PI * f * t) + 0.35 * std::sin(2 * PI * 2 * f * t) + 0.15 * std::sin(2 * PI * 3 * f * t)) *
                env;
        }
    }
    return b;
}

puffer vogel() {
    puffer b = neu(0.42);
    double phi = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / R;
        double k = std::fmod(t, 0.13);
        // 0.08 s of chirp from 3200 up to 5000 Hz, then 0.05 s of silence. The half-sine volume is
        // zero at both ends of a full chirp.
        if (k < 0.08) {
            phi += 2 * PI * (3200 + 1800 * k / 0.08) / R;
            b[i] = std::sin(phi) * std::sin(PI * k / 0.08);
        }  // between chirps the phase rests
    }
    return b;
}

double vorzeichen(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

puffer hupe() {
    puffer b = neu(0.75);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / R;
        // Two blasts: up to 0.15 s, and from 0.3 s to the end, where the last 0.05 s fade out.
        double gate = (t < 0.15 || t > 0.3) ? 1.0 : 0.0;
        double ton = 0.5 * vorzeichen(std::sin(2 * PI * 410 * t)) + 0.5 * vorzeichen(std::sin(2 * PI * 515 * t));
        b[i] = ton * gate * 0.35 * std::min(1.0, 20 * (0.75 - t));
    }
    return b;
}

puffer sirene() {
    const double l = 4.0;
    puffer b = neu(l);
    double phi = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / R;
        phi += 2 * PI * (750 + 350 * std::sin(2 * PI * t / 1.6)) / R;
        double env = std::min(1.0, 2 * t) * std::min(1.0, 2 * (l - t));
        b[i] = 0.5 * std::sin(phi) * env;
    }
    return b;
}

puffer martinshorn() {
    puffer b = neu(2.6);
    double phi = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / R;
        // Each tone lasts 0.65 s, so 2.6 s hold two whole pairs and the loop goes on from the high
        // tone to the low one.
        double f = (int(t / 0.65) % 2 == 0) ? 466 : 622;
        phi += 2 * PI * f / R;
        b[i] = 0.4 * (std::sin(phi) + 0.45 * std::sin(2 * phi) + 0.25 * std::sin(3 * phi));
    }
    return b;
}

puffer regen(zufall& z) {
    puffer b = neu(4.0);
    const size_t n = b.size();
    const size_t klick = size_t(klang_synthese::laenge(0.015));
    double y = 0, h = 0;
    for (size_t i = 0; i < n; ++i) {
        y += 0.35 * (z.rauschen() - y);
        h = y - 0.2 * h;
        b[i] += 0.5 * h;
        // One draw for each sample; 0.0009 * 22050 gives about 20 clicks a second on average.
        if (z.eins() < 0.0009)
            for (size_t k = 0; k < klick && i + k < n; ++k)
                b[i + k] += z.rauschen() * 0.6 * (1 - double(k) / double(klick));
    }
    const size_t naht = size_t(klang_synthese::laenge(0.05));
    for (size_t k = 0; k < naht; ++k) {
        double w = double(k) / double(naht);
        b[n - naht + k] = b[n - naht + k] * (1 - w) + b[k] * w;
    }
    return b;
}

puffer bellen(zufall& z) {
    puffer b = neu(0.7);
    const size_t dauer = size_t(klang_synthese::laenge(0.18));
    for (double beginn : {0.0, 0.32}) {
        size_t start = size_t(beginn * R);
        for (size_t k = 0; k < dauer && start + k < b.size(); ++k) {
            double t = double(k) / R;
            // f multiplies the whole of t, so the pitch heard is the slope of f * t, 480 - 1800 *
            // t: from 480 down to 156 Hz in 0.18 s.
            double f = 480 - 900 * t;
            double env = std::min(t / 0.01, 1.0) * std::exp(-t / 0.06);
            b[start + k] += (0.6 * std::sin(2 * PI * f * t) + 0.4 * z.rauschen()) * env;
        }
    }
    return b;
}

puffer wind(zufall& z) {
    const double l = 5.0;
    const size_t n = size_t(klang_synthese::laenge(l));
    const size_t m = size_t(klang_synthese::laenge(0.5));
    // Rendered half a second longer; that extra tail is faded into the head, so the end of
    // the loop runs straight on into its start.
    puffer roh(n + m, 0.0);
    double y1 = 0, y2 = 0;
    for (size_t i = 0; i < roh.size(); ++i) {
        double t = double(i) / R;
        y1 += 0.02 * (z.rauschen() - y1);
        y2 += 0.02 * (y1 - y2);
        // Two full swells fit into l, so the level at n + i equals the one at i and the crossfade
        // below joins equal loudness.
        roh[i] = y2 * (0.6 + 0.4 * std::sin(2 * PI * t * 2 / l));
    }
    // At i = 0 the weight g is 0 and roh[0] becomes roh[n], the sample rendered right after the
    // loop's last one, roh[n - 1].
    for (size_t i = 0; i < m; ++i) {
        double g = double(i) / double(m);
        roh[i] = roh[i] * g + roh[n + i] * (1 - g);
    }
    roh.resize(n);
    return roh;
}

puffer knistern(zufall& z) {
    puffer b = neu(3.0);
    const size_t n = b.size();
    double y = 0;
    for (size_t i = 0; i < n; ++i) {
        y += 0.08 * (z.rauschen() - y);
        b[i] += 0.25 * y;
        if (z.eins() < 0.0012) {
            // 40 to 200 samples are about 2 to 9 ms. The decay below follows p, so short and long
            // crackles fade alike.
            int p = z.ganz(40, 200);
            double s = z.gleich(0.4, 1.0);
            for (size_t k = 0; k < size_t(p) && i + k < n; ++k)
                b[i + k] += z.rauschen() * s * std::exp(-double(k) / (0.3 * p));
        }
    }
    return b;
}

puffer hubschrauber(zufall& z) {
    const double l = 9.0;
    puffer b = neu(l);
    double y = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = double(i) / R;
        double env = std::sin(PI * t / l);
        // The eighth power narrows each positive half wave to a short slap, 11 a second. Without
        // max the even power would turn the negative halves into slaps too.
        double slap = std::pow(std::max(0.0, std::sin(2 * PI * 11 * t)), 8);
        y += 0.05 * (z.rauschen() - y);
        b[i] = (1.5 * y * slap + 0.15 * std::sin(2 * PI * 55 * t) * slap) * env;
    }
    return b;
}

puffer tropfen(zufall& z) {
    puffer b = neu(4.0);
    const size_t n = b.size();
    size_t i = 0;
    while (i < n) {
        // The step of at least 800 samples makes the loop end. It can be shorter than the 900
        // samples of a drop, so neighbours may overlap and are added up.
        i += size_t(z.ganz(800, 5000));
        double f = z.gleich(900, 1900);
        for (size_t k = 0; k < 900 && i + k < n; ++k) {
            double t = double(k) / R;
            // The bracket raises the pitch during the drop, to f * (1 + 16 * t); the fresh
            // strength for each sample roughens the tone.
            b[i + k] += std::sin(2 * PI * f * t * (1 + 8 * t)) * std::exp(-60 * t) * z.gleich(0.3, 1.0);
        }
    }
    return b;
}

}  // namespace

std::vector<uint8_t> erzeugter_klang::bytes() const {
    std::vector<uint8_t> out(proben.size() * 2);
    for (size_t i = 0; i < proben.size(); ++i) {
        // The cast wraps modulo 65536: -2 becomes 0xFFFE and goes out as FE, FF, whatever the byte
        // order of the machine.
        uint16_t u = uint16_t(proben[i]);
        out[i * 2] = uint8_t(u & 0xff);
        out[i * 2 + 1] = uint8_t(u >> 8);
    }
    return out;
}

// Truncates: 0.015 s is 330.75 samples and gives 330.
int klang_synthese::laenge(double sekunden) { return int(sekunden * RATE); }

std::vector<int16_t> klang_synthese::umwandeln(const std::vector<double>& roh) {
    double peak = 0;
    for (double v : roh) peak = std::max(peak, std::fabs(v));
    // Silence and an empty buffer have peak 0 and keep the factor 1, which avoids a division by
    // zero. A peak of 2.0 gives 0.45, and that sample ends at 29490. A constant factor over a
    // whole recipe thus does not change its final volume.
    const double faktor = peak > 0 ? 0.9 / peak : 1.0;
    std::vector<int16_t> out(roh.size());
    for (size_t i = 0; i < roh.size(); ++i)
        out[i] = int16_t(std::clamp(roh[i] * faktor, -1.0, 1.0) * 32767);  // cut towards zero
    return out;
}

std::vector<erzeugter_klang> klang_synthese::alle_bauen() {
    zufall z(SAAT);
    // The order is fixed: the random stream runs through the sounds in this order.
    std::vector<std::pair<puffer, bool>> roh;
    // Entry i gets its name from NAMEN[i] below, so both lists must agree in order and length; the
    // flag becomes schleife. Each recipe has its own statement because arguments of a single call
    // may be evaluated in any order, and the draws with them.
    roh.reserve(NAMEN.size());
    roh.emplace_back(schlag(z, 1.0, 0.22), false);
    roh.emplace_back(schlag(z, 0.75, 0.45), false);
    roh.emplace_back(schwung(z), false);
    roh.emplace_back(block(z), false);
    roh.emplace_back(konter(), false);
    roh.emplace_back(ko(z), false);
    roh.emplace_back(gong(), false);
    roh.emplace_back(jubel(z), false);
    roh.emplace_back(sieg(), false);
    roh.emplace_back(vogel(), false);
    roh.emplace_back(hupe(), false);
    roh.emplace_back(sirene(), false);
    roh.emplace_back(martinshorn(), true);
    roh.emplace_back(regen(z), true);
    roh.emplace_back(bellen(z), false);
    roh.emplace_back(wind(z), true);
    roh.emplace_back(knistern(z), true);
    roh.emplace_back(hubschrauber(z), false);
    roh.emplace_back(tropfen(z), true);
    std::vector<erzeugter_klang> out;
    out.reserve(roh.size());
    for (size_t i = 0; i < roh.size(); ++i)
        out.push_back({std::string(NAMEN[i]), umwandeln(roh[i].first), roh[i].second});
    return out;
}

}  // namespace spiel

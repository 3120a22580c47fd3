// The city from its seed: the whole build of the world root in a tree without a window (plan,
// ground, batches, collision records, services), and one collision streaming pass while she
// runs through the streets at 30 m/s (a pass every 0.25 s, so 7.5 m apart), bodies made and
// freed included. Both grow as the builders add houses, lamps and props to the city.
// Then, with a window, the frames of the real city at graphics level 1, 1280x720, on a fixed
// camera path from her home through the centre to the harbour, and the synthetic city's frames
// of bench_render in the same run for comparison.
//   bench_stadt [--frames N] [--shot /tmp/stadt_] [--stufe 0|1|2]   (shots: _heim, _mitte, _hafen, _ring, _strasse .png)
// The goals are for level 1, the default; the other levels are for their pictures.
//   bench_stadt --shaders DIR  the shaders from DIR (to A/B a shader change in one run).
//   bench_stadt --ohne-aa  the city as the synthetic city is drawn: no MSAA, no FXAA, no far blur
//     (level 1 otherwise), to set the two side by side at equal settings.
//   bench_stadt --gleich  the synthetic city with the MSAA, FXAA and far blur the level applied to the
//     city (bench_render --msaa N --fxaa --dof) beside it: the other way to compare at equal settings.
//   bench_stadt --alle  without the occlusion test and the instance culling: every batch in the view
//     drawn whole (to compare).
//   bench_stadt --passes  also the time of each program over the path (every pass finished on its
//     own; slower frames), as stadt_pass: lines.
//   bench_stadt --leben  the same frames with the street life: barrels, standing people and the
//     evening crowd around her as she follows the camera (two half-second passes a frame, untimed).
//   bench_stadt --regen [--shot /tmp/stadt_]  instead the same path at 23:00 in heavy rain, with the
//     day clock, the weather and the overlay (lens drops) drawn; shots _1830, _1945, _2300 at home,
//     _regen and _blitz (a lightning frame).
// Last lines: stadt-detail: (where the frame's time goes), render: ... (the synthetic city) and
//   stadt: build_ms=<median build> stream_us=<mean pass> cpu_ms=<n> draws=<n> tris=<n> frame_ms=<n>
//   stadt_regen: cpu_ms=<n> draws=<n> tris=<n> frame_ms=<n>       (with --regen, after render:)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <cstring>
#include <map>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/io/user_data.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "engine/scene3d/particle_field.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "engine/ui/overlay.hpp"
#include "game/figur/anim_lod.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/gemeinsam/tageszeit_ziel.hpp"
#include "game/schale/grafik.hpp"
#include "game/unterwegs/umgebung.hpp"
#include "game/welt/leben.hpp"
#include "game/welt/passanten.hpp"
#include "game/welt/stadt.hpp"
#include "game/welt/tageszeit.hpp"
#include "game/welt/wetter.hpp"

namespace {

struct welt {
    engine::physics_world physik;
    engine::scene_tree tree;
    engine::node_3d* sie = nullptr;
    spiel::stadt* stadt = nullptr;
    double weg = 0;  // metres run along the loop

    welt() {
        tree.set_service<engine::physics_world>(&physik);
        sie = tree.root()->make_child<engine::node_3d>(spiel::knoten::SPIELER);
        sie->add_to_group(spiel::gruppe::SPIELER);
        sie->set_position(spiel::HEIM);
    }
    ~welt() {
        if (stadt) stadt->parent()->remove_child(stadt).reset();
        tree.set_service<engine::physics_world>(nullptr);
    }
    void bauen() {
        stadt =
            tree.root()->make_child<engine::node>(spiel::knoten::UMGEBUNG)->add_child(std::make_unique<spiel::stadt>());
    }

    // A loop along the streets 40 m off the centre: a square of side 720 m around the city.
    glm::vec3 ort(double s) const {
        const double seite = 720.0, u = std::fmod(s, 4 * seite);
        const float a = float(std::fmod(u, seite)) - 360.f;
        switch (int(u / seite)) {
        case 0: return {a, 0.f, -360.f};
        case 1: return {360.f, 0.f, a};
        case 2: return {-a, 0.f, 360.f};
        default: return {-360.f, 0.f, -a};
        }
    }
    // 0.25 s of running at 30 m/s, then the frame in which the pass runs.
    void schritt() {
        weg += 7.5;
        sie->set_position(ort(weg));
        tree.process_frame(spiel::stadt::WAND_TAKT);
    }
};

double build_ms() {
    welt w;
    const auto t0 = std::chrono::steady_clock::now();
    w.bauen();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void bm_bauen(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(build_ms());
}
BENCHMARK(bm_bauen)->Unit(benchmark::kMillisecond);

void bm_strom(benchmark::State& state) {
    welt w;
    w.bauen();
    for (auto _ : state) w.schritt();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(bm_strom)->Unit(benchmark::kMicrosecond);

double stream_us() {
    welt w;
    w.bauen();
    w.schritt();              // the first pass at home makes the first bodies
    const int passes = 2000;  // 15 km: the loop more than five times
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < passes; ++i) w.schritt();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / passes;
}

// The camera path along the streets: from her door east, north through the centre, east to the
// harbour and up the quay road. Looking ahead along the path, at eye height.
const glm::vec2 PFAD[] = {{-160.f, 118.f}, {40.f, 120.f}, {40.f, -200.f}, {440.f, -200.f}, {440.f, -440.f}};

glm::vec2 pfad_ort(double s) {
    for (size_t i = 0; i + 1 < std::size(PFAD); ++i) {
        const float l = glm::distance(PFAD[i], PFAD[i + 1]);
        if (s <= l) return glm::mix(PFAD[i], PFAD[i + 1], float(s / l));
        s -= l;
    }
    return PFAD[std::size(PFAD) - 1];
}

double pfad_laenge() {
    double l = 0;
    for (size_t i = 0; i + 1 < std::size(PFAD); ++i) l += glm::distance(PFAD[i], PFAD[i + 1]);
    return l;
}

void kamera_setzen(engine::camera_3d& k, double s) {
    const glm::vec2 a = pfad_ort(s), b = pfad_ort(s + 12.0);
    k.set_position({a.x, 2.f, a.y});
    k.look_at({b.x, 1.8f, b.y});
}

struct bild_werte {
    double cpu = 0, draws = 0, tris = 0, frame = 0;
    double cull_build = 0, upload = 0, driver = 0;  // where cpu_ms goes, and what it leaves out
    double occluders = 0, occluded = 0, visible = 0, occlusion = 0, occluded_instances = 0;
    size_t items = 0;    // render items registered  // boxes drawn for the occlusion test, items it left out
    double process = 0;  // CPU of every thread (llvmpipe's too): steadier than wall time under load
    double gehende = 0, stehende = 0;  // with --leben: the crowd and the standing people per frame
};

double process_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// An evening hour for the crowd's size, without the day clock's look.
struct abend : engine::node, spiel::tageszeit_ziel {
    abend() : engine::node("Abend") {
        uhr = 20.f;
        add_to_group(GRUPPE);
    }
};

// The real city's frames; false without a window.
// With --passes: the GL queue finished after every clear, draw and blit, summed by program over
// the path (slows the frame; the figures above are not taken then).
struct pass_summe {
    std::string name;
    double ms = 0;
    double cpu_ms = 0;  // every thread's CPU: the shading work itself, steadier under load
    int count = 0;
};
std::map<std::pair<GLuint, GLuint>, pass_summe> g_passes;
bool g_pass_timing = false;
bool g_alle = false;      // --alle: the occlusion test and the instance culling off, every batch in the view drawn
bool g_ohne_aa = false;   // --ohne-aa: no MSAA, FXAA or far blur, as the synthetic city
bool g_gleich = false;    // --gleich: the synthetic city with the city's anti-aliasing and far blur
std::string g_wie_stadt;  // those as bench_render switches, taken from the city once its level is applied

bool stadt_bilder(int frames, int stufe, const std::string& shot, bool leben, bild_werte& w) {
    engine::window win;
    if (!win.open({.width = 1280, .height = 720, .vsync = false})) {
        std::fprintf(stderr, "no window: %s\n", win.error().c_str());
        return false;
    }
    engine::gl_device dev;
    dev.init(false);
    auto rend = std::make_unique<engine::renderer>(dev);
    engine::physics_world physik;
    auto tree = std::make_unique<engine::scene_tree>();
    tree->set_service<engine::renderer>(rend.get());
    tree->set_service<engine::physics_world>(&physik);
    auto* root = tree->root();
    root->make_child<engine::world_environment>(spiel::umgebung::UMWELT);
    root->make_child<engine::directional_light>(spiel::umgebung::SONNE);
    auto* kamera = root->make_child<engine::camera_3d>("Kamera");
    kamera->make_current();
    engine::node_3d* sie = nullptr;
    spiel::welt_fabriken dienste;
    if (leben) {
        root->make_child<abend>();
        sie = root->make_child<engine::node_3d>(spiel::knoten::SPIELER);
        sie->add_to_group(spiel::gruppe::SPIELER);
        dienste["anim_lod"] = [] { return std::make_unique<spiel::anim_lod>(); };
        dienste["passanten"] = [] { return std::make_unique<spiel::passanten>(); };
        dienste["leben"] = [] { return std::make_unique<spiel::leben>(); };
    }
    root->make_child<spiel::umgebung>(std::move(dienste));
    spiel::grafik::anwenden(root, stufe);
    auto* env = dynamic_cast<engine::world_environment*>(root->get_node(spiel::umgebung::UMWELT));
    if (g_ohne_aa) {
        rend->settings().set_msaa(0);
        rend->settings().set_fxaa(false);
        if (env) env->settings().dof_far = false;
    }
    rend->settings().set_occlusion_culling(!g_alle);
    rend->settings().set_instance_culling(!g_alle);
    tree->process_frame(1.0 / 60);
    g_wie_stadt = " --msaa " + std::to_string(rend->settings().msaa()) + (rend->settings().fxaa() ? " --fxaa" : "") +
                  (env && env->settings().dof_far ? " --dof" : "");

    const double laenge = pfad_laenge();
    auto bild = [&](int f) {
        const double s = laenge * double(f) / double(std::max(frames, 1));
        kamera_setzen(*kamera, s);
        rend->render(1280, 720, 0);
    };
    // She stands on the pavement under the camera; two half-second passes a frame keep the
    // street life up with her although the camera runs far faster than she would.
    auto leben_schritt = [&](int f) {
        if (!sie) return;
        const glm::vec2 o = pfad_ort(laenge * double(f) / double(std::max(frames, 1)));
        sie->set_position({o.x, 0.f, o.y});
        for (int i = 0; i < 2; ++i) {
            tree->physics_frame(1.0 / 60);
            tree->process_frame(0.5);
        }
    };
    auto* menge = sie ? dynamic_cast<spiel::passanten*>(root->find_child(spiel::knoten::PASSANTEN)) : nullptr;
    auto* steher = sie ? dynamic_cast<spiel::leben*>(root->find_child("Leben")) : nullptr;
    if (sie) {
        // The crowd fills at her first spot before the path starts.
        for (int i = 0; i < 40; ++i) leben_schritt(0);
    }
    // Warm up along the whole path, so every shader is compiled before the clock runs (and,
    // with the street life, the people's pictures are uploaded: each once, on first sight).
    for (int f = 0; f < 30; ++f) {
        leben_schritt(f * frames / 30);
        kamera_setzen(*kamera, laenge * double(f) / 30.0);
        rend->render(1280, 720, 0);
        win.swap();
    }
    engine::gl.Finish();
    const double process0 = process_cpu_ms();
    for (int f = 0; f < frames; ++f) {
        leben_schritt(f);
        if (g_pass_timing) dev.set_pass_timing(true);
        const auto t0 = std::chrono::steady_clock::now();
        bild(f);
        engine::gl.Finish();
        if (g_pass_timing) {
            dev.set_pass_timing(false);
            for (const auto& p : dev.pass_times()) {
                pass_summe& s = g_passes[{p.program, p.framebuffer}];
                if (s.name.empty()) {
                    s.name = rend->program_name(p.program);
                    if (s.name.empty()) s.name = p.kind == 'c' ? "clear" : (p.kind == 'b' ? "blit" : "post/sky");
                }
                s.ms += p.ms;
                s.cpu_ms += p.cpu_ms;
                s.count++;
            }
        }
        win.swap();
        w.frame += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        w.cpu += rend->stats().cpu_ms;
        w.cull_build += rend->stats().cull_build_ms;
        w.upload += rend->stats().upload_ms;
        w.driver += rend->stats().driver_ms;
        w.draws += double(rend->stats().draws);
        w.tris += double(rend->stats().triangles);
        w.occluders += double(rend->stats().occluder_boxes);
        w.occluded += double(rend->stats().occluded_items);
        w.occluded_instances += double(rend->stats().occluded_instances);
        w.occlusion += rend->stats().occlusion_ms;
        w.visible += double(rend->stats().visible_items);
        if (menge) w.gehende += double(menge->leute().size());
        if (steher) w.stehende += double(steher->leute_zahl());
    }
    w.process = process_cpu_ms() - process0;
    w.items = rend->item_count();
    const double n = double(std::max(frames, 1));
    w.process /= n;
    w.cpu /= n, w.draws /= n, w.tris /= n, w.frame /= n;
    w.cull_build /= n, w.upload /= n, w.driver /= n;
    w.occluders /= n, w.occluded /= n, w.visible /= n, w.occlusion /= n, w.occluded_instances /= n;
    w.gehende /= n, w.stehende /= n;
    if (!shot.empty()) {
        struct blick {
            const char* name;
            glm::vec3 von, nach;
        };
        // Her door, the centre crossing, the harbour quay.
        const blick BLICKE[] = {{"heim", {-150.f, 2.2f, 121.f}, {-165.f, 3.5f, 110.f}},
                                {"mitte", {40.f, 2.f, 70.f}, {20.f, 6.f, -10.f}},
                                {"hafen", {440.f, 3.f, -150.f}, {420.f, 4.f, -300.f}},
                                // The boxing-ring courtyard, and a street of the centre with its kerb.
                                {"ring", {-305.f, 3.2f, 255.f}, {-323.f, 1.2f, 237.f}},
                                {"strasse", {-14.f, 1.8f, 39.f}, {30.f, 0.6f, 44.f}}};
        for (const auto& b : BLICKE) {
            kamera->set_position(b.von);
            kamera->look_at(b.nach);
            rend->render(1280, 720, 0);
            rend->capture().save_png(shot + b.name + ".png");
            win.swap();
        }
    }
    tree.reset();
    return true;
}

// The same path at 23:00 in heavy rain: the day clock and the weather run, the overlay (lens
// drops, clock) is drawn and timed with the frame. The camera jumps along the path faster than
// rain falls, so after each move the drops get a lifetime of their own steps (untimed) to fill
// the air around it as they would around a walker.
bool regen_bilder(int frames, const std::string& shot, bild_werte& w) {
    engine::window win;
    if (!win.open({.width = 1280, .height = 720, .vsync = false})) {
        std::fprintf(stderr, "no window for the rain: %s\n", win.error().c_str());
        return false;
    }
    engine::gl_device dev;
    dev.init(false);
    auto rend = std::make_unique<engine::renderer>(dev);
    engine::physics_world physik;
    auto tree = std::make_unique<engine::scene_tree>();
    tree->set_service<engine::renderer>(rend.get());
    tree->set_service<engine::physics_world>(&physik);
    engine::overlay hud(*tree, dev, &win);
    if (!hud.init()) {
        std::fprintf(stderr, "no overlay: %s\n", hud.error().c_str());
        return false;
    }
    auto* root = tree->root();
    root->make_child<engine::world_environment>(spiel::umgebung::UMWELT);
    root->make_child<engine::directional_light>(spiel::umgebung::SONNE);
    auto* kamera = root->make_child<engine::camera_3d>("Kamera");
    kamera->make_current();
    auto* sie = root->make_child<engine::node_3d>(spiel::knoten::SPIELER);
    sie->add_to_group(spiel::gruppe::SPIELER);
    sie->set_position(spiel::HEIM);
    spiel::welt_fabriken dienste;
    dienste["wetter"] = [] { return std::make_unique<spiel::wetter>(); };
    dienste["tageszeit"] = [] { return std::make_unique<spiel::tageszeit>(); };
    root->make_child<spiel::umgebung>(std::move(dienste));
    spiel::grafik::anwenden(root, 1);
    tree->process_frame(1.0 / 60);
    auto* uhr = tree->first_in_group_as<spiel::tageszeit>(spiel::tageszeit::GRUPPE);
    auto* wetter = tree->first_in_group_as<spiel::wetter>(spiel::wetter::GRUPPE);
    if (!uhr || !wetter) {
        std::fprintf(stderr, "no day clock or weather in the city\n");
        return false;
    }
    wetter->wechsel = 1e9;
    wetter->blitz_warte = 1e9;

    auto zeichnen = [&] {
        dev.bind_framebuffer(0);
        rend->render(1280, 720, 0);
        hud.render(float(tree->real_time()));
    };
    auto fuellen = [&] {
        for (int i = 0; i < 70; ++i)
            for (auto* p : {wetter->tropfen, wetter->spritzer})
                if (p) p->advance(1.0 / 60);
    };
    auto schuss = [&](const char* name) {
        zeichnen();
        dev.read_pixels(0, 0, 1280, 720).save_png(shot + name + ".png");
        win.swap();
    };
    auto stellen = [&](float stunde, float regen) {
        uhr->uhr = stunde;
        wetter->staerke = wetter->ziel = wetter->feucht = regen;
        wetter->nass_letzt = -1.f;
        wetter->takt = 0.0;
        tree->process_frame(1.0 / 60);
        uhr->anwenden(true);
        uhr->lichter_setzen();
        fuellen();
    };
    if (!shot.empty()) {
        // At her door, looking up the street, as she stands there when play begins.
        kamera->set_position({-150.f, 2.2f, 121.f});
        kamera->look_at({-165.f, 3.5f, 110.f});
        const std::pair<float, const char*> STUNDEN[] = {{18.5f, "1830"}, {19.75f, "1945"}, {23.f, "2300"}};
        for (const auto& [stunde, name] : STUNDEN) {
            stellen(stunde, 0.f);
            schuss(name);
        }
        stellen(23.f, 1.f);
        schuss("regen");
        wetter->blitz_warte = 0.0;
        tree->process_frame(1.0 / 60);  // the flash's first pulse is lit now
        schuss("blitz");
        wetter->blitz_warte = 1e9;
        for (int i = 0; i < 30; ++i) tree->process_frame(1.0 / 60);
    }

    stellen(23.f, 1.f);
    const double laenge = pfad_laenge();
    for (int f = 0; f < 30; ++f) {
        kamera_setzen(*kamera, laenge * double(f) / 30.0);
        zeichnen();
        win.swap();
    }
    engine::gl.Finish();
    for (int f = 0; f < frames; ++f) {
        kamera_setzen(*kamera, laenge * double(f) / double(std::max(frames, 1)));
        tree->process_frame(1.0 / 60);
        fuellen();
        const auto t0 = std::chrono::steady_clock::now();
        zeichnen();
        engine::gl.Finish();
        win.swap();
        w.frame += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        w.cpu += rend->stats().cpu_ms;
        w.draws += double(rend->stats().draws);
        w.tris += double(rend->stats().triangles);
    }
    const double n = double(std::max(frames, 1));
    w.cpu /= n, w.draws /= n, w.tris /= n, w.frame /= n;
    tree.reset();
    return true;
}

// The synthetic city's line from bench_render beside us, so both come from the same run.
std::string synthetisch(const char* selbst, int frames) {
    std::string pfad = selbst;
    const auto schnitt = pfad.find_last_of('/');
    pfad = (schnitt == std::string::npos ? std::string(".") : pfad.substr(0, schnitt)) + "/bench_render";
    const std::string befehl = pfad + " --frames " + std::to_string(frames) + (g_gleich ? g_wie_stadt : std::string()) +
                               " --benchmark_filter=none 2>/dev/null";
    std::string zeile;
    if (FILE* p = popen(befehl.c_str(), "r")) {
        char puffer[512];
        while (std::fgets(puffer, sizeof puffer, p))
            if (!std::strncmp(puffer, "render:", 7)) zeile = puffer;
        pclose(p);
    }
    return zeile;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300, stufe = 1;
    std::string shot;
    bool regen = false, leben = false;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc)
            shot = argv[++i];
        else if (!std::strcmp(argv[i], "--stufe") && i + 1 < argc)
            stufe = std::clamp(std::atoi(argv[++i]), 0, 2);
        else if (!std::strcmp(argv[i], "--regen"))
            regen = true;
        else if (!std::strcmp(argv[i], "--leben"))
            leben = true;
        else if (!std::strcmp(argv[i], "--passes"))
            g_pass_timing = true;
        else if (!std::strcmp(argv[i], "--alle"))
            g_alle = true;
        else if (!std::strcmp(argv[i], "--ohne-aa"))
            g_ohne_aa = true;
        else if (!std::strcmp(argv[i], "--gleich"))
            g_gleich = true;
        else if (!std::strcmp(argv[i], "--shaders") && i + 1 < argc)
            engine::shader_files::set_folder(argv[++i]);  // A/B a shader change
        else
            rest.push_back(argv[i]);
    }
    int argn = int(rest.size());
    benchmark::Initialize(&argn, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    // Medians of five: the machine is shared.
    auto median = [](double (*f)()) {
        double r[5];
        for (double& x : r) x = f();
        std::sort(r, r + 5);
        return r[2];
    };
    const double bau = median(build_ms), strom = median(stream_us);
    bild_werte w;
    // Meshes made in one window's context do not survive it, so a run draws one city only.
    if (regen) {
        bild_werte nass;
        if (!regen_bilder(frames, shot, nass)) return 1;
        const std::string r = synthetisch(argv[0], frames);
        std::printf("%s", r.empty() ? "render: (bench_render not found)\n" : r.c_str());
        std::printf("stadt_regen: cpu_ms=%.3f draws=%.1f tris=%.0f frame_ms=%.2f\n", nass.cpu, nass.draws, nass.tris,
                    nass.frame);
        return 0;
    }
    const bool mit_bild = stadt_bilder(frames, stufe, shot, leben, w);
    if (g_pass_timing) {
        std::vector<std::pair<std::pair<GLuint, GLuint>, pass_summe>> liste(g_passes.begin(), g_passes.end());
        std::sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) { return a.second.ms > b.second.ms; });
        for (const auto& [k, s] : liste)
            std::printf("stadt_pass: %-24s program=%u fbo=%u calls_per_frame=%.1f ms=%.3f cpu_ms=%.3f\n",
                        s.name.c_str(), k.first, k.second, double(s.count) / frames, s.ms / frames, s.cpu_ms / frames);
    }
    if (mit_bild) {
        const std::string r = synthetisch(argv[0], frames);
        std::printf(
            "stadt-detail: cull_build_ms=%.3f upload_ms=%.3f inside_driver_ms=%.3f process_cpu_ms=%.2f "
            "items=%zu visible_items=%.1f occluded_items=%.1f occluded_instances=%.1f occluder_boxes=%.1f "
            "occlusion_ms=%.3f\n",
            w.cull_build, w.upload, w.driver, w.process, w.items, w.visible, w.occluded, w.occluded_instances,
            w.occluders, w.occlusion);
        std::printf("%s", r.empty() ? "render: (bench_render not found)\n" : r.c_str());
        if (leben) std::printf("stadt-leben: walking=%.1f standing=%.1f\n", w.gehende, w.stehende);
        std::printf("stadt: build_ms=%.1f stream_us=%.1f cpu_ms=%.3f draws=%.1f tris=%.0f frame_ms=%.2f\n", bau, strom,
                    w.cpu, w.draws, w.tris, w.frame);
    } else {
        std::printf("stadt: build_ms=%.1f stream_us=%.1f\n", bau, strom);
    }
    return 0;
}

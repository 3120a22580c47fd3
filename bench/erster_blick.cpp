// The first sight of the figures play brings later, with and without the warm-up at load: the
// whole game at 1280x720 on graphics level 1; once loading is done, one of each enemy model of
// chapters 1 and 2 (as a fight makes them), each passer-by, street person and car stands up in
// view at once. first_ms is the frame they first show in, next_ms the median of the five after
// it, warm_up_ms what the warm-up added to loading. Runs alternate, each in a process of its own
// (the models live in one window's context): cold, warm, cold, warm, cold, warm; medians.
//   bench_erster_blick [--runden N]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/app/application.hpp"
#include "engine/io/user_data.hpp"
#include "engine/render/renderer.hpp"
#include "game/geschichte/aufwaermen.hpp"
#include "game/haupt_szene.hpp"
#include "game/schale/grafik.hpp"
#include "game/welt/passant_modelle.hpp"
#include "tests/support/spaete_figuren.hpp"

namespace {

using uhr = std::chrono::steady_clock;

double ms_seit(uhr::time_point t) { return std::chrono::duration<double, std::milli>(uhr::now() - t).count(); }

// One run in this process; prints "lauf: first_ms=.. next_ms=.. warm_up_ms=..".
int ein_lauf(bool kalt) {
    const auto ordner = std::filesystem::temp_directory_path() / ("erster_blick_" + std::to_string(getpid()));
    std::filesystem::create_directories(ordner);
    engine::user_data::set_folder_override(ordner);
    spiel::grafik::stufe_speichern(1);
    engine::application app;
    app.on_build = [&](engine::scene_tree& tree) {
        spiel::haupt_szene_bauen(tree.root());
        if (kalt)
            if (auto* w = tree.root()->get_node(spiel::aufwaermen::NAME)) tree.root()->remove_child(w).reset();
    };
    spiel::passant_modelle passanten;
    int gestellt = -1;
    double erstes = 0, warm_up = 0;
    std::vector<double> danach;
    app.on_render = [&] {
        auto& tree = app.tree();
        auto* r = app.scene_renderer();
        auto& w = app.win();
        const int f = int(tree.frame_count());
        const auto t0 = uhr::now();
        r->render(w.drawable_width(), w.drawable_height());
        const double ms = ms_seit(t0);
        if (gestellt >= 0 && f == gestellt + 1) erstes = ms;
        if (gestellt >= 0 && f > gestellt + 1) danach.push_back(ms);
        auto* warm = tree.root()->get_node_as<spiel::aufwaermen>(spiel::aufwaermen::NAME);
        if (gestellt < 0 && f >= 10 && (kalt || (warm && warm->fertig()))) {
            if (warm) warm_up = warm->bau_ms + warm->bild_ms;
            spaete_figuren::aufstellen(tree.root(), r->current_view(), passanten);
            gestellt = f;
        }
        if (danach.size() >= 5) {
            SDL_Event ende{};
            ende.type = SDL_QUIT;
            SDL_PushEvent(&ende);
        }
        w.swap();
    };
    engine::application_options o;
    o.window.width = 1280;
    o.window.height = 720;
    o.window.vsync = false;
    o.max_frames = 400;
    const int rc = app.run(o);
    engine::user_data::set_folder_override({});
    std::filesystem::remove_all(ordner);
    if (rc != 0 || danach.size() < 5) return 1;
    std::sort(danach.begin(), danach.end());
    std::printf("lauf: first_ms=%.1f next_ms=%.1f warm_up_ms=%.1f\n", erstes, danach[2], warm_up);
    return 0;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runden = 3;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--eine") && i + 1 < argc) return ein_lauf(!std::strcmp(argv[i + 1], "kalt"));
        if (!std::strcmp(argv[i], "--runden") && i + 1 < argc) runden = std::max(1, std::atoi(argv[++i]));
    }
    std::vector<double> kalt_erst, kalt_weiter, warm_erst, warm_weiter, warm_up;
    for (int n = 0; n < 2 * runden; ++n) {
        const bool kalt = n % 2 == 0;
        const std::string befehl = std::string(argv[0]) + (kalt ? " --eine kalt" : " --eine warm");
        FILE* p = popen(befehl.c_str(), "r");
        if (!p) return 1;
        char zeile[256];
        double a = -1, b = -1, c = -1;
        while (std::fgets(zeile, sizeof zeile, p))
            if (std::sscanf(zeile, "lauf: first_ms=%lf next_ms=%lf warm_up_ms=%lf", &a, &b, &c) == 3) break;
        pclose(p);
        if (a < 0) {
            std::fprintf(stderr, "erster_blick: run %d gave no figures\n", n);
            return 1;
        }
        std::printf("%s: first_ms=%.1f next_ms=%.1f warm_up_ms=%.1f\n", kalt ? "cold" : "warm", a, b, c);
        (kalt ? kalt_erst : warm_erst).push_back(a);
        (kalt ? kalt_weiter : warm_weiter).push_back(b);
        if (!kalt) warm_up.push_back(c);
    }
    std::printf(
        "erster_blick: cold_first_ms=%.1f warm_first_ms=%.1f cold_next_ms=%.1f warm_next_ms=%.1f warm_up_ms=%.1f\n",
        median(kalt_erst), median(warm_erst), median(kalt_weiter), median(warm_weiter), median(warm_up));
    return 0;
}

// Frame benchmark of the renderer on the synthetic city: 121 blocks, 4,114 batches, 45,012
// instanced boxes, 60 point lights, a sun with shadows, fog and glow, 1280x720, a fixed camera
// path of 600 frames after 30 warm-up frames. Then the same path with the boxes hidden: the
// pipeline with nothing in it (lit ground, sky, sun shadow, glow, fog, tone map) as
// `render_leer`. The last line carries the city's figures.
// Google Benchmark also times one cull+build pass over the city on the CPU.
// --passes breaks the empty frame down: the GL queue is finished after every clear, draw and
// blit, and each one's mean wall and process CPU time is printed as a `render_pass:` line.
//   bench_render [--frames N] [--leer-frames N] [--size W H] [--shaders DIR] [--night] [--shot /tmp/city.png]
//                [--passes] [--msaa N] [--fxaa] [--dof]
// --msaa, --fxaa and --dof draw the same scene with that anti-aliasing and the far blur, so a frame
// of the game at a graphics level can be set beside it at equal settings (bench_stadt --gleich).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/multimesh_instance.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/scene3d/world_environment.hpp"

using namespace engine;

namespace {

// Gives a repeatable pseudo-random value from 0 up to 1: the sine is blown up and only its
// fractional part is kept. There is no state, so the same k gives the same box in every run and
// two runs draw the same city. Taking floor rather than truncating keeps negative sines in range
// too: -3.2 gives 0.8.
double h(double k) {
    double x = std::sin(k * 12.9898) * 43758.5453;
    return x - std::floor(x);
}

// The matrix applies to a vertex from right to left: scale first, then yaw, then the move to
// centre. Scaling innermost keeps size along the box's own axes, so a turned box stays
// rectangular. A yaw of exactly 0 skips the rotation, as it does for all but one kind of box here.
glm::mat4 box_at(const glm::vec3& centre, const glm::vec3& size, float yaw = 0.f) {
    glm::mat4 m = glm::translate(glm::mat4(1.f), centre);
    if (yaw != 0.f) m = glm::rotate(m, yaw, glm::vec3(0, 1, 0));
    return glm::scale(m, size);
}

// A point on the square ring `off` metres from the centre, u in [0,1) from the north-west
// corner going east, then south, west and north.
glm::vec2 ring(double u, double off) {
    // The whole part of u * 4 picks the side and the fraction is the way along it. For u = 0.125
    // and off = 33.6, side is 0.5, so s = 0, t = 0.5 and a = 0: the point (0, -33.6), halfway
    // along the north side. The second component is world z. Each side starts at the corner where
    // the one before it ends, and u = 1 wraps to the start through the % 4.
    double side = u * 4.0;
    int s = int(std::floor(side)) % 4;
    double t = side - std::floor(side);
    double a = -off + 2.0 * off * t;
    switch (s) {
    case 0: return {float(a), float(-off)};
    case 1: return {float(off), float(a)};
    case 2: return {float(-a), float(off)};
    default: return {float(-off), float(-a)};
    }
}

// The tree owns the nodes; cam, sun and env only point into it. They are null until build_city has
// run and are valid only as long as the tree keeps those nodes.
struct city {
    scene_tree tree;
    camera_3d* cam = nullptr;
    directional_light* sun = nullptr;
    world_environment* env = nullptr;
};

// Adds everything as direct children of the root, which main relies on when it looks for lamps or
// batches to hide by walking the root's children. The night flag changes light, sky and fog but no
// geometry, so day and night runs draw the same boxes.
void build_city(city& c, bool night) {
    node* root = c.tree.root();
    auto unit_box = primitives::box();
    auto mat = std::make_shared<standard_material>();
    mat->use_instance_color = true;
    mat->roughness = 0.8f;
    // Runs on through all boxes of all blocks and seeds h, so no two blocks repeat. A block uses
    // 12 + 80 + 160 + 120 = 372 values, and 121 blocks make the 45,012 boxes. Changing a count or
    // the order of the loops shifts every later box, and figures from before and after no longer
    // describe the same city.
    uint64_t k = 0;
    for (int bx = -5; bx <= 5; ++bx)
        for (int bz = -5; bz <= 5; ++bz) {
            const glm::vec3 C(80.f * float(bx), 0.f, 80.f * float(bz));
            // Each call makes a node of its own, though mesh and material are shared, so a block
            // brings 1 + 8 + 10 + 15 = 34 batches. The range lets small things drop out earlier
            // than large ones.
            auto batch = [&](const char* name, float range) {
                auto* b = root->make_child<multimesh_instance>(name);
                b->set_mesh(unit_box);
                b->set_material_override(mat);
                b->set_visibility_range_end(range);
                return b;
            };
            {
                auto* b = batch("haus", 600);
                std::vector<instance_data> v;
                for (int i = 0; i < 12; ++i, ++k) {
                    // Three boxes to each of four sides: s is the side, j the place along it. For
                    // i = 4, s = 1 and j = 1, so the box stands at C + (26, 0, 0), in the middle
                    // of the east side.
                    int s = i / 3, j = i % 3;
                    const glm::vec3 out[4] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
                    const glm::vec3 along[4] = {{1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}};
                    float height = 9.f + 30.f * float(h(double(k)));
                    // The 18 m front follows the side and the 12 m depth points outwards, so x and
                    // z swap on the east and west sides. The boxes therefore reach from 20 m to 32
                    // m from the block's centre, just inside the lamp ring at 33.6 m.
                    glm::vec3 size = s % 2 == 0 ? glm::vec3(18, height, 12) : glm::vec3(12, height, 18);
                    glm::vec3 p = C + out[s] * 26.f + along[s] * (-21.3f + 21.3f * float(j));
                    // Half the height lifts the centre so that the box stands on y = 0. It has to
                    // come after the line above, which sets y to 0.
                    p.y = height * 0.5f;
                    v.push_back(
                        instance_data::from(box_at(p, size), {0.3f + 0.4f * float(h(double(k + 1))), 0.3f, 0.35f, 1}));
                }
                b->set_instances(std::move(v));
            }
            for (int f = 0; f < 8; ++f) {
                auto* b = batch("lampe", 260);
                std::vector<instance_data> v;
                for (int i = 0; i < 10; ++i, ++k) {
                    // Numbers the 80 posts of a block across its 8 batches, so each batch holds
                    // half a side and stays compact for culling. Neighbours are 8 * 33.6 / 80 =
                    // 3.36 m apart. Height and colour are fixed, but k still advances.
                    int n = 10 * f + i;
                    glm::vec2 q = ring(double(n) / 80.0, 33.6);
                    v.push_back(instance_data::from(box_at(C + glm::vec3(q.x, 3.f, q.y), {0.2f, 6.f, 0.2f}),
                                                    {0.4f, 0.4f, 0.42f, 1}));
                }
                b->set_instances(std::move(v));
            }
            for (int f = 0; f < 10; ++f) {
                auto* b = batch("muell", 95);
                std::vector<instance_data> v;
                for (int i = 0; i < 16; ++i, ++k) {
                    // The offsets 0, 7, 5, 6 and 3 give one box five different values for x, z,
                    // two colour channels and yaw. As k grows by one per box, the value used here
                    // for z becomes the x of the box seven places on.
                    glm::vec3 p = C + glm::vec3(-30.f + 60.f * float(h(double(k))), 0.05f,
                                                -30.f + 60.f * float(h(double(k + 7))));
                    glm::vec4 col(float(h(double(k + 5))), 0.5f * float(h(double(k + 6))), 0.2f, 1.f);
                    v.push_back(
                        instance_data::from(box_at(p, {0.3f, 0.1f, 0.4f}, 6.28f * float(h(double(k + 3)))), col));
                }
                b->set_instances(std::move(v));
            }
            for (int f = 0; f < 15; ++f) {
                auto* b = batch("deko", 160);
                std::vector<instance_data> v;
                for (int i = 0; i < 8; ++i, ++k) {
                    // A ring of 20 m is the inner face of the tall boxes (26 - 6), so these sit on
                    // the courtyard walls. Their centres lie between 3 m and 9 m up, and even the
                    // lowest of the tall boxes is 9 m high.
                    glm::vec2 q = ring(h(double(k)), 20.0);
                    glm::vec3 p = C + glm::vec3(q.x, 3.f + 6.f * float(h(double(k + 2))), q.y);
                    v.push_back(instance_data::from(box_at(p, {1.2f, 1.f, 0.6f}),
                                                    {0.2f, 0.6f * float(h(double(k + 4))), 0.8f, 1.f}));
                }
                b->set_instances(std::move(v));
            }
        }
    auto ground_mat = std::make_shared<standard_material>();
    ground_mat->albedo = {0.25f, 0.25f, 0.27f, 1.f};
    ground_mat->roughness = 0.8f;
    auto* ground = root->make_child<mesh_instance>("Boden");
    ground->set_mesh(primitives::plane({1040, 1040}));
    ground->set_material_override(ground_mat);
    ground->set_cast_shadow(false);  // a floor at y = 0 shadows nothing above it
    for (int a = 0; a <= 5; ++a)
        for (int b = 0; b <= 9; ++b) {
            auto* l = root->make_child<omni_light>("Lampe");
            // The x values -200, -120 up to 200 lie midway between block centres, which are
            // multiples of 80, so the lamps stand in the streets. Neighbours are at least 40 m
            // apart, so with a range of 14 their reaches do not overlap.
            l->set_position({-200.f + 80.f * float(a), 5.5f, -180.f + 40.f * float(b)});
            l->set_range(14);
            l->set_energy(2);
            l->set_color({1.f, 0.8f, 0.55f});
        }
    c.sun = root->make_child<directional_light>("Sonne");
    c.sun->set_rotation({glm::radians(-50.f), glm::radians(-35.f), 0.f});
    c.sun->set_energy(1.f);
    c.sun->set_shadow(true);
    c.sun->set_shadow_distance(50);
    c.env = root->make_child<world_environment>("Umgebung");
    environment_settings& e = c.env->settings();
    e.fog = true;
    e.fog_density = 0.0085f;
    e.glow = true;
    e.tonemap = true;
    e.sun_disc_energy = 0.f;  // a plain gradient
    if (night) {
        // The same city by night: moonlight, dark sky and fog, the lamps carry the streets.
        c.sun->set_energy(0.06f);
        c.sun->set_color({0.6f, 0.7f, 1.f});
        e.sky_top = {0.01f, 0.015f, 0.03f};
        e.sky_horizon = {0.05f, 0.045f, 0.05f};
        // Copied after sky_horizon gets its night value, so that sky and ground meet in one
        // colour; set earlier it would take over the day's colour.
        e.ground_horizon = e.sky_horizon;
        e.ground_bottom = {0.01f, 0.01f, 0.01f};
        e.fog_color = {0.04f, 0.035f, 0.04f};
        e.ambient_color = {0.02f, 0.03f, 0.05f};
        e.ambient_energy = 0.5f;
        e.ambient_sky_share = 0.3f;
        e.reflection_energy = 0.3f;
        e.exposure = 1.1f;
    }
    c.cam = root->make_child<camera_3d>("Kamera");
    c.cam->set_fov(70);
    c.cam->set_near(0.05f);
    // Nearer than the 600 m range of the tall boxes, so the far plane ends those first, while the
    // ranges of 95 and 160 take effect before it.
    c.cam->set_far(260);
}

// Puts the camera on a circle of 150 m radius, looking along the tangent, one full turn in 600
// frames or about 1.57 m a frame. Frame 0 is (150, 2, 0) looking along +z; frame 150 is (0, 2,
// 150) looking along -x. The pose depends on f alone, so equal frame numbers show equal views. A
// run of fewer than 600 frames sees only part of the circle: 300 frames cover half.
void place_camera(city& c, int f) {
    const double a = 2.0 * 3.14159265358979323846 * double(f) / 600.0;
    glm::vec3 pos(float(150.0 * std::cos(a)), 2.f, float(150.0 * std::sin(a)));
    glm::vec3 dir(float(-std::sin(a)), 0.f, float(std::cos(a)));
    c.cam->set_position(pos);
    c.cam->look_at(pos + dir);
}

// Set by main before the benchmarks run.
city* g_city = nullptr;
renderer* g_renderer = nullptr;
// May be changed by --size before the window opens; the window and all render calls then use the
// same pair.
int g_width = 1280, g_height = 720;

// Counts the CPU time of all threads of the process, including any the GL driver runs inside it,
// so a difference can exceed the wall time that passed.
double process_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Means over a run of the camera path.
struct path_figures {
    // Hold sums while run_path is looping and means per frame once it returns. Times are in
    // milliseconds.
    double cpu = 0, wall = 0, draws = 0, tris = 0, cull = 0, driver = 0, total = 0, upload = 0, process = 0;
};

path_figures run_path(city& c, renderer& r, window& win, int frames) {
    path_figures p;
    for (int f = 0; f < 30; ++f) {
        place_camera(c, f);
        r.render(g_width, g_height, 0);
        win.swap();
    }
    // Waits for the warm-up frames' GL work, so that it is not charged to the first measured frame
    // or to the process time.
    gl.Finish();
    const double process0 = process_cpu_ms();
    for (int f = 0; f < frames; ++f) {
        place_camera(c, f);
        auto t0 = std::chrono::steady_clock::now();
        r.render(g_width, g_height, 0);
        // Without this wait, wall would only cover handing the commands over; with it, the frame's
        // GL work is complete before the clock stops. The swap is inside the measured time as
        // well.
        gl.Finish();
        win.swap();
        auto t1 = std::chrono::steady_clock::now();
        p.cpu += r.stats().cpu_ms;
        p.cull += r.stats().cull_build_ms;
        p.upload += r.stats().upload_ms;
        p.driver += r.stats().driver_ms;
        p.total += r.stats().total_ms;
        p.wall += std::chrono::duration<double, std::milli>(t1 - t0).count();
        p.draws += double(r.stats().draws);
        p.tris += double(r.stats().triangles);
    }
    p.process = process_cpu_ms() - process0;
    // With no frames the sums stay 0 and are divided by 1, so the means print as 0 instead of NaN.
    const double n = double(std::max(frames, 1));
    for (double* v : {&p.cpu, &p.wall, &p.draws, &p.tris, &p.cull, &p.driver, &p.total, &p.upload, &p.process}) *v /= n;
    return p;
}

// The empty frame with every GL operation finished and timed on its own.
void print_passes(city& c, renderer& r, gl_device& dev, window& win, int frames) {
    std::vector<pass_time> sum;
    double swap_ms = 0, frame_ms = 0;
    for (int f = 0; f < 30 + frames; ++f) {
        place_camera(c, f);
        // Clears the queue before timing is switched on; otherwise the first operation would also
        // pay for work left from before.
        gl.Finish();
        dev.set_pass_timing(true);
        auto t0 = std::chrono::steady_clock::now();
        r.render(g_width, g_height, 0);
        gl.Finish();
        auto t1 = std::chrono::steady_clock::now();
        win.swap();
        gl.Finish();
        auto t2 = std::chrono::steady_clock::now();
        dev.set_pass_timing(false);
        if (f < 30) continue;
        const std::vector<pass_time>& t = dev.pass_times();
        // The first counted frame is copied whole, which also supplies the program, framebuffer
        // and size printed later. Later frames are added by index, which presumes that each frame
        // issues the same operations in the same order; the shorter length bounds the loop should
        // the counts differ.
        if (sum.empty())
            sum = t;
        else
            for (size_t i = 0; i < std::min(sum.size(), t.size()); ++i) {
                sum[i].ms += t[i].ms;
                sum[i].cpu_ms += t[i].cpu_ms;
            }
        frame_ms += std::chrono::duration<double, std::milli>(t1 - t0).count();
        swap_ms += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = double(std::max(frames, 1));
    double in_passes = 0;
    for (size_t i = 0; i < sum.size(); ++i) {
        const pass_time& p = sum[i];
        std::printf("render_pass: %zu %s program=%u fbo=%u %dx%d ms=%.3f cpu_ms=%.3f\n", i,
                    p.kind == 'c'   ? "clear"
                    : p.kind == 'b' ? "blit"
                                    : "draw",
                    p.program, p.framebuffer, p.width, p.height, p.ms / n, p.cpu_ms / n);
        // The sum of the means, printed beside render_call_ms: what the latter has on top was
        // spent in the render call outside the timed operations.
        in_passes += p.ms / n;
    }
    std::printf("render_passes: in_passes_ms=%.3f render_call_ms=%.3f swap_ms=%.3f\n", in_passes, frame_ms / n,
                swap_ms / n);
}

// Times whole render calls, with neither a Finish nor a swap, so GL work may still be pending when
// an iteration ends. Needs g_city and g_renderer, which main sets before running the benchmarks.
void frame_cpu(benchmark::State& state) {
    int f = 0;
    for (auto _ : state) {
        place_camera(*g_city, f++ % 600);
        g_renderer->render(g_width, g_height, 0);
        benchmark::DoNotOptimize(g_renderer->stats().draws);
    }
    // Both counters show the last frame rendered, not a mean over the iterations.
    state.counters["draws"] = double(g_renderer->stats().draws);
    state.counters["cpu_ms"] = g_renderer->stats().cpu_ms;
}
BENCHMARK(frame_cpu)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
    int frames = 600, leer_frames = 300;
    bool night = false, no_glow = false, no_shadow = false, no_lights = false, passes = false, fxaa = false,
         dof = false;
    int msaa = 0;
    std::string shot;
    // Collects what the loop below does not recognise, for Google Benchmark, which expects the
    // program name first. An option whose value is missing at the end of the line also lands here.
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--leer-frames") && i + 1 < argc)
            leer_frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--night"))
            night = true;
        else if (!std::strcmp(argv[i], "--shot") && i + 1 < argc)
            shot = argv[++i];
        else if (!std::strcmp(argv[i], "--passes"))
            passes = true;
        else if (!std::strcmp(argv[i], "--no-glow"))
            no_glow = true;  // for finding where the time goes
        else if (!std::strcmp(argv[i], "--no-shadow"))
            no_shadow = true;
        else if (!std::strcmp(argv[i], "--no-lights"))
            no_lights = true;
        else if (!std::strcmp(argv[i], "--msaa") && i + 1 < argc)
            msaa = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--fxaa"))
            fxaa = true;
        else if (!std::strcmp(argv[i], "--dof"))
            dof = true;
        else if (!std::strcmp(argv[i], "--shaders") && i + 1 < argc)
            shader_files::set_folder(argv[++i]);  // A/B a shader change
        else if (!std::strcmp(argv[i], "--size") && i + 2 < argc) {
            g_width = std::max(16, std::atoi(argv[++i]));
            g_height = std::max(16, std::atoi(argv[++i]));
        } else
            rest.push_back(argv[i]);
    }
    window win;
    // With vsync off, swap does not wait for the display's refresh, which would otherwise hide the
    // real frame time.
    if (!win.open({.width = g_width, .height = g_height, .vsync = false})) {
        std::fprintf(stderr, "no window: %s\n", win.error().c_str());
        return 1;
    }
    gl_device dev;
    dev.init(false);
    auto rend = std::make_unique<renderer>(dev);
    auto c = std::make_unique<city>();
    c->tree.set_service<renderer>(rend.get());
    build_city(*c, night);
    // The switches come after build_city because env, sun and the lamps exist only from then on,
    // and build_city itself turns glow and the sun's shadow on.
    if (no_glow) c->env->settings().glow = false;
    rend->settings().set_msaa(msaa);
    rend->settings().set_fxaa(fxaa);
    if (dof) c->env->settings().dof_far = true;
    if (no_shadow) c->sun->set_shadow(false);
    if (no_lights)
        for (auto& ch : c->tree.root()->children())
            if (auto* l = dynamic_cast<omni_light*>(ch.get())) l->hide();
    g_city = c.get();
    g_renderer = rend.get();

    int argn = int(rest.size());
    benchmark::Initialize(&argn, rest.data());
    benchmark::RunSpecifiedBenchmarks();

    // The full city has to be measured first, since the batches hidden further down are not shown
    // again.
    const path_figures p = run_path(*c, *rend, win, frames);
    if (!shot.empty()) {
        // A street view for looking at: down the lamp row of the street at x = 40.
        c->cam->set_position({43.f, 3.f, -110.f});
        c->cam->look_at({38.f, 2.f, 0.f});
        // The picture is captured before the swap, after which the back buffer's content is
        // undefined. Moving the camera does no harm to the next run, which places it anew each
        // frame.
        rend->render(g_width, g_height, 0);
        rend->capture().save_png(shot);
        win.swap();
    }
    path_figures leer;
    if (leer_frames > 0) {
        for (auto& ch : c->tree.root()->children())
            if (auto* b = dynamic_cast<multimesh_instance*>(ch.get())) b->hide();
        leer = run_path(*c, *rend, win, leer_frames);
        // Runs only while the boxes are hidden, and so not at all with --leer-frames 0. At most
        // 120 frames are counted.
        if (passes) print_passes(*c, *rend, dev, win, std::min(leer_frames, 120));
    }
    // Destroys the nodes while the renderer and the GL device still exist. g_city dangles from
    // here on, so no benchmark may run later; the figures printed below are plain copies.
    c.reset();
    std::printf(
        "render-detail: cull_build_ms=%.3f upload_ms=%.3f inside_driver_ms=%.3f render_call_ms=%.3f "
        "process_cpu_ms=%.2f size=%dx%d\n",
        p.cull, p.upload, p.driver, p.total, p.process, g_width, g_height);
    if (leer_frames > 0)
        std::printf("render_leer: frame_ms=%.2f draws=%.1f process_cpu_ms=%.2f\n", leer.wall, leer.draws, leer.process);
    std::printf("render: cpu_ms=%.3f draws=%.1f tris=%.0f frame_ms=%.2f\n", p.cpu, p.draws, p.tris, p.wall);
    return 0;
}

// Window, GL device, shader errors and frame capture on the offscreen driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <SDL.h>

#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/shader_program.hpp"

using namespace engine;

namespace {

// Vertex ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so the corners land at (-1,-1), (3,-1)
// and (-1,3): one triangle that covers the whole screen without vertex attributes. On the visible
// part v_uv runs from 0 to 1.
const char* FULLSCREEN_VS = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";

// Each test gets its own window and device. A failed ASSERT in SetUp keeps the test body from
// running, and init comes after open because the device needs the window's GL context.
class device_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(win.open({.width = 320, .height = 180, .vsync = false})) << win.error();
        ASSERT_TRUE(dev.init(true));
    }
    // Declared before dev and so destroyed after it: the window outlives the device.
    window win;
    gl_device dev;
};

}  // namespace

TEST_F(device_fixture, window_reports_sizes_and_context) {
    EXPECT_EQ(win.drawable_width(), 320);
    EXPECT_EQ(win.drawable_height(), 180);
    EXPECT_GT(win.interface_scale(), 0.f);
    EXPECT_FALSE(dev.caps().version.empty());
    EXPECT_TRUE(dev.caps().float_color_buffer);
    int events = 0;
    win.poll_events([&](const SDL_Event&) { ++events; });
    EXPECT_FALSE(win.close_requested());
}

TEST_F(device_fixture, shader_error_names_stage_and_line) {
    shader_program p;
    // WebGL2 rejects an int initialiser for a float; the ES pin makes the desktop reject it too.
    std::string fs =
        shader_program::with_header("out vec4 o;\nvoid main() {\n  float x = 1;\n  o = vec4(x);\n}\n", {}, true);
    EXPECT_FALSE(p.build("broken", shader_program::with_header(FULLSCREEN_VS), fs));
    // The message must hold the program's name, the failing stage and the text of the source line
    // itself.
    EXPECT_NE(p.error().find("broken"), std::string::npos);
    EXPECT_NE(p.error().find("fragment"), std::string::npos);
    EXPECT_NE(p.error().find("float x = 1;"), std::string::npos) << p.error();
}

TEST_F(device_fixture, draws_captures_and_png_reads_back) {
    shader_program p;
    // At a pixel's centre v_uv.x is (x + 0.5) / 320, so columns 0 to 159 take the tint and 160 to
    // 319 are blue.
    std::string fs = shader_program::with_header(
        "in vec2 v_uv;\nuniform vec4 tint;\nout vec4 o;\nvoid main() { o = v_uv.x < 0.5 ? tint : vec4(0.0, 0.0, 1.0, "
        "1.0); }\n",
        {}, true);
    ASSERT_TRUE(p.build("halves", shader_program::with_header(FULLSCREEN_VS), fs)) << p.error();
    dev.bind_framebuffer(0);
    dev.viewport(0, 0, 320, 180);
    dev.clear(0, 0, 0, 1);
    dev.set_state({.cull = cull_mode::none, .depth_test = false});
    dev.use_program(p.id());
    p.set("tint", glm::vec4(1, 0, 0, 1));
    p.set("not_declared", 3.f);  // ignored
    dev.draw_fullscreen();
    // The device is new for this test, so earlier tests add nothing; the clear does not count as a
    // draw.
    EXPECT_EQ(dev.counters().draws, 1u);
    // Read before the swap, since the back buffer's content is undefined afterwards.
    image shot = dev.read_pixels(0, 0, 320, 180);
    win.swap();
    EXPECT_EQ(shot.at(10, 10), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(shot.at(300, 170), glm::u8vec4(0, 0, 255, 255));
    std::string path = ::testing::TempDir() + "capture_test.png";
    ASSERT_TRUE(shot.save_png(path));
    image back = image::load(path);
    ASSERT_EQ(back.width(), 320);
    ASSERT_EQ(back.height(), 180);
    EXPECT_EQ(back.pixels(), shot.pixels());
    std::remove(path.c_str());
    // With the file gone, load reports the failure through an image without width.
    EXPECT_FALSE(image::load(path).width() > 0);
}

TEST_F(device_fixture, window_events_set_flags_and_reach_the_input_layer) {
    std::vector<bool> focus;
    int background = 0, foreground = 0;
    win.focus_changed.connect([&](bool f) { focus.push_back(f); });
    win.went_to_background.connect([&] { ++background; });
    win.came_to_foreground.connect([&] { ++foreground; });
    // SDL_PushEvent copies the event into the queue, so the local may go out of scope.
    auto push_window = [&](Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        e.window.windowID = SDL_GetWindowID(win.sdl_window());
        SDL_PushEvent(&e);
    };
    auto push = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    };
    win.poll_events();  // drop what the driver queued on opening
    push_window(SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_APP_DIDENTERBACKGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    push_window(SDL_WINDOWEVENT_FOCUS_GAINED);
    push(SDL_KEYDOWN);
    std::vector<Uint32> seen;
    win.poll_events([&](const SDL_Event& e) { seen.push_back(e.type); });
    // The signals record both steps of each pair, while the flags below show only the last state.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(background, 1);
    EXPECT_EQ(foreground, 1);
    EXPECT_TRUE(win.has_focus());
    EXPECT_FALSE(win.in_background());
    // Every event is handed on, window events included.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Uint32(SDL_KEYDOWN)), 1);
    // At least the two pushed above; the driver may queue window events of its own.
    EXPECT_GE(std::count(seen.begin(), seen.end(), Uint32(SDL_WINDOWEVENT)), 2);
    EXPECT_FALSE(win.close_requested());
    push(SDL_QUIT);
    // The quit event takes effect when it is polled, here without a handler.
    win.poll_events();
    EXPECT_TRUE(win.close_requested());
}

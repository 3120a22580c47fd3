// Window, GL device, shader errors and frame capture on the offscreen driver.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/shader_program.hpp"

using namespace engine;

namespace {

const char* FULLSCREEN_VS = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
})";

class device_fixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(win.open({.width = 320, .height = 180, .vsync = false})) << win.error();
        ASSERT_TRUE(dev.init(true));
    }
    window win;
    gl_device dev;
};

} // namespace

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
    std::string fs = shader_program::with_header("out vec4 o;\nvoid main() {\n  float x = 1;\n  o = vec4(x);\n}\n", {}, true);
    EXPECT_FALSE(p.build("broken", shader_program::with_header(FULLSCREEN_VS), fs));
    EXPECT_NE(p.error().find("broken"), std::string::npos);
    EXPECT_NE(p.error().find("fragment"), std::string::npos);
    EXPECT_NE(p.error().find("float x = 1;"), std::string::npos) << p.error();
}

TEST_F(device_fixture, draws_captures_and_png_reads_back) {
    shader_program p;
    std::string fs = shader_program::with_header(
        "in vec2 v_uv;\nuniform vec4 tint;\nout vec4 o;\nvoid main() { o = v_uv.x < 0.5 ? tint : vec4(0.0, 0.0, 1.0, 1.0); }\n",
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
    EXPECT_EQ(dev.counters().draws, 1u);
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
    EXPECT_FALSE(image::load(path).width() > 0);
}

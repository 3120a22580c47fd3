// The renderer: a service on the scene tree. Visual nodes register render items and lights
// on entering the tree and unregister on leaving; each frame the renderer culls (cells of items, frustum,
// visibility range, per-item margin, then what lies wholly behind the occluder boxes), builds a flat draw list with a 64-bit sort key,
// merges items that share mesh and material into one instanced draw fed from one streamed
// instance buffer, draws the sun's shadow map, the scene, sky and transparent surfaces, then
// the post chain (glow, far depth of field, AgX, contrast, saturation, ramp, FXAA).
//   engine::renderer r(device);
//   tree.set_service<engine::renderer>(&r);
//   ... nodes register themselves ...
//   r.render(1280, 720);                 // into the window's framebuffer
//   engine::image shot = r.capture();    // the frame just drawn
//   r.settings().set_msaa(4);            // graphics level rows
//   r.stats().draws                      // draw calls of the last frame
// Create the renderer before the scene tree and destroy it after: nodes unregister on exit.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/camera_source.hpp"
#include "engine/render/environment_settings.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/light_item.hpp"
#include "engine/render/render_item.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/shader_program.hpp"

namespace engine {

class material;
class standard_material;
class post_chain;
class skin_palette;
class light_grid;
class item_grid;
class local_shadows;
class occlusion_buffer;
struct grid_light;
struct shader_request;

struct render_stats {
    uint64_t draws = 0;        // every draw call: shadow, scene, sky and post
    uint64_t scene_draws = 0;  // draws of render items (shadow pass included)
    uint64_t triangles = 0;
    uint64_t instances = 0;
    int visible_items = 0;
    int shadow_items = 0;
    int shadow_tiles = 0;  // tiles of omni and spot shadows drawn
    int lights_in_grid = 0;
    int occluder_boxes = 0;      // boxes drawn into the occlusion picture
    int occluded_items = 0;      // items in the view left out behind them
    int occluded_instances = 0;  // of items that cull each instance, instances in the view left out behind them
    size_t skin_joints = 0;      // bone matrices packed into the palette
    double cpu_ms = 0;           // culling, building the list and issuing it, without driver_ms
    double cull_build_ms = 0;    // culling and building the list alone
    double occlusion_ms = 0;     // of that, drawing the occluders and testing against them
    double upload_ms = 0;        // instance stream, light grid and frame uniforms to the driver
    double driver_ms = 0;        // inside draws, clears and target switches (gl_device counts it)
    double total_ms = 0;         // the whole render() call
};

class renderer {
public:
    explicit renderer(gl_device& device);
    ~renderer();
    renderer(const renderer&) = delete;
    renderer& operator=(const renderer&) = delete;

    // ---- registration (by the scene3d nodes)
    void add_item(render_item* item);
    void remove_item(render_item* item);
    void add_light(light_item* light);
    void remove_light(light_item* light);
    size_t item_count() const { return items_.size(); }
    size_t light_count() const { return lights_.size(); }

    // The current camera; with none the view_params below are used as they are.
    void set_camera(const camera_source* cam) { camera_ = cam; }
    const camera_source* camera() const { return camera_; }
    view_params fallback_view;
    view_params current_view() const;

    // The renderer's own environment; an environment node in the tree replaces it while set.
    environment_settings& environment() { return env_; }
    void set_environment_source(const environment_settings* e) { env_source_ = e; }
    const environment_settings* environment_source() const { return env_source_; }
    const environment_settings& active_environment() const { return env_source_ ? *env_source_ : env_; }
    render_settings& settings() { return settings_; }

    // Seconds handed to shaders as `time`.
    void set_time(double seconds) { time_ = seconds; }
    double time() const { return time_; }

    // Compiles the shaders and uploads the meshes of everything registered, so the first frame
    // does not stall (call it behind the loading picture).
    void prepare();
    // prepare(), then one frame of every registered item whatever the camera sees (no frustum,
    // range or occlusion tests; sun shadows included), so the driver has made its draw-time
    // variants and uploads before play. It draws a quarter of the last frame's size into its
    // target, which the next frame covers whole: call it between frames, behind the loading
    // picture. Before any frame it only prepares.
    void warm_up();
    // Scene programs built so far (a warm-up leaves none for later frames to build).
    size_t program_count() const { return programs_.size(); }
    // Draws one frame into `target` (0 = the window) of the given size in pixels.
    void render(int width, int height, GLuint target = 0);
    // Pixels of the frame just drawn (call before swapping).
    image capture();
    const render_stats& stats() const { return stats_; }
    // The last frame's occlusion picture.
    const occlusion_buffer& occlusion() const { return *occlusion_; }

    // Ready-made materials.
    std::shared_ptr<standard_material> default_material();
    gl_device& device() { return dev_; }
    // The scene shader for a material (built on first use); null when it does not compile,
    // with the reason in the log and in last_shader_error().
    shader_program* program_for(const material& m, uint32_t variant);
    const std::string& last_shader_error() const { return shader_error_; }
    // The material name a scene program was built for, "" for others (pass timings in benchmarks).
    std::string program_name(GLuint id) const;

private:
    struct draw_entry;
    struct draw_call;
    struct candidate;
    // Instances of one item a draw takes: a run of picked_, or all of them (first < 0).
    struct instance_pick {
        int32_t first = -1;
        uint32_t count = 0;
    };

    // The steps of render(), in order.
    void begin_frame(int width, int height);
    void pick_sun();
    void place_shadow_map(const view_params& v);
    void fill_light_grid(const view_params& v, float aspect);
    void pick_local_shadows(const view_params& v, float aspect);  // before the grid is built
    void build_local_shadow_lists(shader_program* plain_depth_prog);
    void build_lists(const view_params& v, float aspect);
    void upload_frame(const view_params& v);
    void draw_shadow_map();
    void draw_local_shadows();
    void draw_scene();
    void draw_post(const view_params& v, GLuint target, int width, int height);

    void sync(render_item& it);
    void upload_frame_block(const view_params& v, int w, int h);
    void draw_calls(size_t first, size_t count, bool depth_only, const glm::mat4* depth_matrix = nullptr);
    void emit_calls(const std::vector<draw_entry>& sorted);
    void push_depth_entries(render_item* it, std::vector<draw_entry>& out, shader_program* plain_depth_prog,
                            instance_pick pick);
    material* material_of(const render_item& it, uint32_t surface) const;
    void draw_sky(bool behind);  // behind: under the resolved opaque picture, by its alpha
    int sky_variant() const;     // index into sky_programs_
    void ensure_targets(int w, int h);
    void ensure_shadow_target(int size);
    bool hdr_targets() const;
    uint32_t frame_variant() const;  // shader switches for this frame's colour passes
    float sun_shadow_reach() const;  // metres from the camera the sun's shadows reach

    gl_device& dev_;
    std::vector<render_item*> items_;
    std::vector<light_item*> lights_;
    const camera_source* camera_ = nullptr;
    environment_settings env_;
    const environment_settings* env_source_ = nullptr;
    environment_settings frame_env_;  // what this frame draws with
    render_settings settings_;
    render_stats stats_;
    double time_ = 0;
    std::string shader_error_;

    std::unordered_map<uint64_t, std::unique_ptr<shader_program>> programs_;
    std::unordered_map<uint64_t, std::string> failed_;
    std::unique_ptr<shader_program> sky_programs_[4];  // bit 0: 8-bit targets, bit 1: with the sun's disc
    std::shared_ptr<standard_material> default_material_;

    // Per-frame lists.
    std::vector<draw_entry> entries_, shadow_entries_;
    std::vector<candidate> candidates_;  // passed the frustum and range tests this frame
    std::vector<uint32_t> picked_;       // instance indices of the candidates that cull their instances
    std::unique_ptr<occlusion_buffer> occlusion_;
    std::vector<grid_light> grid_lights_;
    std::vector<draw_call> calls_;
    std::vector<instance_data> stream_;
    std::vector<float> bone_offsets_;  // one per streamed instance: its pose in the palette
    std::unique_ptr<skin_palette> palette_;
    size_t opaque_end_ = 0, transparent_end_ = 0, shadow_end_ = 0;
    bool need_screen_copy_ = false;
    bool draw_everything_ = false;  // warm_up(): no culling

    GLuint instance_buffer_ = 0;
    size_t instance_capacity_ = 0;
    GLuint bone_offset_buffer_ = 0;
    size_t bone_offset_capacity_ = 0;
    GLuint frame_ubo_ = 0;
    GLuint white_ = 0;
    GLuint shadow_tex_ = 0, shadow_fbo_ = 0, dummy_shadow_ = 0;
    int shadow_size_ = 0;
    bool shadow_active_ = false;
    glm::mat4 shadow_matrix_{1.f};
    float shadow_texel_world_ = 0.f;
    std::unique_ptr<post_chain> post_;
    std::unique_ptr<light_grid> grid_;
    std::unique_ptr<local_shadows> local_;
    std::unique_ptr<item_grid> grid_items_;                // every item filed by place, for the cull
    std::vector<std::pair<float, size_t>> shadow_lights_;  // distance, index into grid_lights_
    std::vector<render_item*> near_light_;                 // casters inside one light's range
    std::vector<draw_entry> tile_entries_;
    std::vector<size_t> tile_ends_;  // end of each tile's calls in calls_
    bool local_active_ = false;
    int last_w_ = 0, last_h_ = 0;
    GLuint last_target_ = 0;
    const light_item* sun_ = nullptr;
    glm::vec3 sun_dir_{0, 1, 0};
};

}  // namespace engine

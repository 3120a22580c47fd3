/*
 * Mixes voices and streams into buses, and the buses into one limited stereo output. The game
 * thread checks arguments, posts commands to a queue and owns the buffers, streams and reverbs.
 * render() empties the queue, applies the commands to its own slots and mixes in blocks. It
 * reports back through atomics: the last handled ids and, per slot, the id and frame. collect()
 * reads these to release sounds that no slot uses any more. Control calls therefore belong on one
 * thread, with one thread at a time in render().
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/decibel.hpp"

#if defined(__x86_64__) || defined(__SSE2__)
#include <xmmintrin.h>
#define VESK_HAVE_MXCSR 1
#endif

namespace engine {

namespace {
// Most frames mixed at once. Bus buffers and the stream scratch hold just this many, and gain
// changes are spread over one block.
constexpr size_t BLOCK = 256;
constexpr float HALF_PI = 1.57079632679f;
constexpr float SQRT2 = 1.41421356237f;
// The upper 32 bits hold the frame and the lower 32 the fraction: frame 2.5 is 2.5 * 2^32.
// Multiplying by this turns a step in frames into that form.
constexpr double FIXED_ONE = 4294967296.0;  // positions are 32.32 fixed point
// Shortest stream fade-out in seconds, 240 samples at 48 kHz. It also keeps the division by the
// fade time away from zero.
constexpr float MIN_STOP_FADE = 0.005f;

float sane_pitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.01f, 16.f) : 1.f; }
}  // namespace

// One message from the game thread to the render side. The type decides what the shared fields
// mean: f0 is a gain, a pitch or a fade-out time, and f1 a pitch or a fade-in time. The pointers
// are borrowed; the game thread keeps their objects alive.
struct mixer::command {
    enum kind : uint8_t {
        play_voice,
        stop_voice,
        voice_gain,
        voice_pitch,
        voice_pause,
        voice_spatial,
        listener,
        bus,
        effect_add,
        effect_params,
        stream_play,
        stream_stop,
        stream_gain,
        stream_pause
    } type = stop_voice;
    uint32_t id = 0;
    const audio_buffer* buffer = nullptr;
    vorbis_stream* stream = nullptr;
    reverb* effect = nullptr;
    int bus_index = 0;
    int index = 0;
    int priority = 0;
    float f0 = 0, f1 = 0;
    bool flag = false;
    bool loop = false;
    bool spatial = false;
    uint64_t start_frame = 0;
    spatial_params sp;
    reverb_params rp;
    glm::vec3 v[4] = {};
};

// Render-side state of one voice slot; id 0 marks it free. cur_l and cur_r are the gains reached
// at the end of the last block, where the next ramp begins. pausing and stopping make the next
// mixed block fade to silence, and a null buf after mixing means the voice has ended.
struct mixer::voice {
    uint32_t id = 0;
    const audio_buffer* buf = nullptr;
    uint64_t pos = 0;
    uint64_t serial = 0;
    float gain = 1, pitch = 1;
    bool loop = false, paused = false, pausing = false, stopping = false, fresh = true, spatial = false;
    int bus = 0, priority = 0;
    spatial_params sp;
    float cur_l = 0, cur_r = 0;
};

// Render-side state of one stream slot, free when id is 0. Volume (gain) and fade are kept apart,
// so a volume change during a fade does not disturb it.
struct mixer::stream_slot {
    uint32_t id = 0;
    vorbis_stream* s = nullptr;
    uint64_t serial = 0;
    int bus = 0;
    float gain = 1, cur_gain = 1;
    float fade = 1, fade_step = 0;
    bool stop_after_fade = false, paused = false;
};

// Render-side state of one bus. l and r collect the block from voices, streams and later buses
// before the effects run.
struct mixer::bus_state {
    bool active = false;
    float gain = 1, cur_gain = 1;
    int send = -1;
    reverb* effects[MAX_EFFECTS] = {};
    int effect_count = 0;
    float l[BLOCK] = {};
    float r[BLOCK] = {};
};

mixer::mixer(int voices)
    : voice_limit_(std::clamp(voices, 1, MAX_VOICES)),
      queue_(std::make_unique<spsc_queue<command, 2048>>()),
      voices_(std::make_unique<voice[]>(MAX_VOICES)),
      streams_(std::make_unique<stream_slot[]>(MAX_STREAMS)),
      bus_state_(std::make_unique<bus_state[]>(MAX_BUSES)),
      scratch_(BLOCK * 2) {
    for (auto& a : slot_voice_) a.store(0);
    for (auto& a : slot_frame_) a.store(0);
    for (auto& a : slot_stream_) a.store(0);
    buses_.push_back(bus_info{"Master", 0.f, false, -1, {}, {}});
    // Master is switched on directly and not by a command, so it can serve as the fallback bus
    // from the first render.
    bus_state_[0].active = true;
}

mixer::~mixer() = default;

// Does not wait: a full queue loses the command and counts it in dropped_. Calls that hand over an
// object must check the result before they record it.
bool mixer::post(const command& c) {
    if (queue_->push(c)) return true;
    ++dropped_;
    return false;
}

// ---------------------------------------------------------------- voices (game thread)

voice_id mixer::start_voice(std::shared_ptr<const audio_buffer> buffer, const voice_params& p,
                            const spatial_params* s) {
    // Each new start first releases the sounds that have finished.
    collect();
    if (!buffer || buffer->frames() == 0) return 0;
    command c;
    c.type = command::play_voice;
    c.id = ++next_voice_;
    // 0 means "no voice", so the counter skips it when it wraps round.
    if (c.id == 0) c.id = ++next_voice_;
    c.buffer = buffer.get();
    c.f0 = db_to_linear(p.volume_db);
    c.f1 = sane_pitch(p.pitch);
    c.loop = p.loop;
    c.bus_index = (p.bus >= 0 && p.bus < bus_count()) ? p.bus : MASTER;
    c.priority = p.priority;
    c.flag = p.paused;
    double start = std::isfinite(p.start_seconds) ? std::max(0.0, p.start_seconds) : 0.0;
    double start_frame = start * buffer->sample_rate();
    const double frames = double(buffer->frames());
    // A start past the end wraps in a loop and is refused otherwise: 2.5 s into a one-second loop
    // at 44100 Hz is frame 110250, which becomes 22050.
    if (start_frame >= frames) {
        if (!p.loop) return 0;
        start_frame = std::fmod(start_frame, frames);
    }
    c.start_frame = std::min(uint64_t(start_frame), uint64_t(buffer->frames() - 1));
    if (s) {
        c.spatial = true;
        c.sp = *s;
    }
    if (!post(c)) return 0;
    // Recorded only once the command is queued. Until then the local pointer keeps the buffer
    // alive, and collect() cannot run in between, as it belongs to this same thread.
    live_voices_[c.id] = std::move(buffer);
    return c.id;
}

voice_id mixer::play(std::shared_ptr<const audio_buffer> buffer, const voice_params& p) {
    return start_voice(std::move(buffer), p, nullptr);
}

voice_id mixer::play_3d(std::shared_ptr<const audio_buffer> buffer, const voice_params& p, const spatial_params& s) {
    return start_voice(std::move(buffer), p, &s);
}

void mixer::stop(voice_id v) {
    if (!v) return;
    command c;
    c.type = command::stop_voice;
    c.id = v;
    post(c);
}

void mixer::set_volume_db(voice_id v, float db) {
    command c;
    c.type = command::voice_gain;
    c.id = v;
    c.f0 = db_to_linear(db);
    post(c);
}

void mixer::set_pitch(voice_id v, float pitch) {
    command c;
    c.type = command::voice_pitch;
    c.id = v;
    c.f0 = sane_pitch(pitch);
    post(c);
}

void mixer::set_paused(voice_id v, bool paused) {
    command c;
    c.type = command::voice_pause;
    c.id = v;
    c.flag = paused;
    post(c);
}

void mixer::set_spatial(voice_id v, const spatial_params& s) {
    command c;
    c.type = command::voice_spatial;
    c.id = v;
    c.sp = s;
    post(c);
}

bool mixer::is_playing(voice_id v) const {
    if (v == 0 || !live_voices_.count(v)) return false;
    // Ids rise in start order, so one above the last handled id is still queued: with 7 handled,
    // voice 8 counts as playing.
    if (v > handled_voice_.load(std::memory_order_acquire)) return true;  // not started yet
    for (int i = 0; i < voice_limit_; ++i)
        if (slot_voice_[i].load(std::memory_order_acquire) == v) return true;
    return false;
}

// Gives seconds in the buffer's own time, whatever the pitch. A voice still in the queue, or one
// that has ended, gives 0.
double mixer::playback_position(voice_id v) const {
    auto it = live_voices_.find(v);
    if (v == 0 || it == live_voices_.end()) return 0.0;
    for (int i = 0; i < voice_limit_; ++i)
        if (slot_voice_[i].load(std::memory_order_acquire) == v)
            return double(slot_frame_[i].load(std::memory_order_relaxed)) / it->second->sample_rate();
    return 0.0;
}

int mixer::voices_playing() const {
    int n = 0;
    for (int i = 0; i < voice_limit_; ++i)
        if (slot_voice_[i].load(std::memory_order_acquire) != 0) ++n;
    return n;
}

void mixer::set_listener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up,
                         const glm::vec3& velocity) {
    // Lets a caller compare the count before and after a frame to see whether anyone placed the
    // listener.
    ++listener_serial_;
    command c;
    c.type = command::listener;
    c.v[0] = position;
    c.v[1] = forward;
    c.v[2] = up;
    c.v[3] = velocity;
    post(c);
}

// ---------------------------------------------------------------- buses (game thread)

int mixer::add_bus(const std::string& name, int send_to) {
    // The target must exist already, so its index is lower than the new bus's. render_block()
    // relies on this order.
    if (bus_count() >= MAX_BUSES || send_to < 0 || send_to >= bus_count()) return -1;
    buses_.push_back(bus_info{name, 0.f, false, send_to, {}, {}});
    int index = bus_count() - 1;
    post_bus(index);
    return index;
}

int mixer::bus_index(std::string_view name) const {
    for (int i = 0; i < bus_count(); ++i)
        if (buses_[size_t(i)].name == name) return i;
    return -1;
}

const std::string& mixer::bus_name(int bus) const {
    static const std::string none;
    return (bus >= 0 && bus < bus_count()) ? buses_[size_t(bus)].name : none;
}

void mixer::post_bus(int bus) {
    const bus_info& b = buses_[size_t(bus)];
    command c;
    c.type = command::bus;
    c.bus_index = bus;
    // Mute is sent as gain 0 and leaves volume_db alone, so unmuting brings the old level back.
    c.f0 = b.mute ? 0.f : db_to_linear(b.volume_db);
    c.index = b.send;
    post(c);
}

void mixer::set_bus_volume_db(int bus, float db) {
    if (bus < 0 || bus >= bus_count()) return;
    // Caps the boost at 24 dB, a gain of about 15.8; NaN and both infinities become silence.
    buses_[size_t(bus)].volume_db = std::isfinite(db) ? std::min(db, 24.f) : SILENCE_DB;
    post_bus(bus);
}

float mixer::bus_volume_db(int bus) const {
    return (bus >= 0 && bus < bus_count()) ? buses_[size_t(bus)].volume_db : 0.f;
}

void mixer::set_bus_mute(int bus, bool mute) {
    if (bus < 0 || bus >= bus_count()) return;
    buses_[size_t(bus)].mute = mute;
    post_bus(bus);
}

bool mixer::bus_mute(int bus) const { return bus >= 0 && bus < bus_count() && buses_[size_t(bus)].mute; }

bool mixer::set_bus_send(int bus, int target) {
    // Master cannot be redirected, and a bus may feed only a lower index: bus 3 can send to 0, 1
    // or 2. That also rules out loops.
    if (bus <= 0 || bus >= bus_count() || target < 0 || target >= bus) return false;
    buses_[size_t(bus)].send = target;
    post_bus(bus);
    return true;
}

int mixer::bus_send(int bus) const { return (bus >= 0 && bus < bus_count()) ? buses_[size_t(bus)].send : -1; }

int mixer::add_reverb(int bus, const reverb_params& p) {
    if (bus < 0 || bus >= bus_count()) return -1;
    auto& effects = buses_[size_t(bus)].effects;
    if (int(effects.size()) >= MAX_EFFECTS) return -1;
    auto r = std::make_unique<reverb>(RATE);
    // Parameters are set directly here because the render side does not know this reverb yet;
    // later changes go through a command.
    r->snap_params(p);
    command c;
    c.type = command::effect_add;
    c.bus_index = bus;
    c.index = int(effects.size());
    c.effect = r.get();
    // If the post fails, the reverb is dropped, so the game's list and the render side's slots
    // keep the same indices.
    if (!post(c)) return -1;
    effects.push_back(std::move(r));
    buses_[size_t(bus)].effect_params.push_back(effects.back()->params());
    return c.index;
}

int mixer::bus_effect_count(int bus) const {
    return (bus >= 0 && bus < bus_count()) ? int(buses_[size_t(bus)].effects.size()) : 0;
}

void mixer::set_reverb(int bus, int effect, const reverb_params& p) {
    if (effect < 0 || effect >= bus_effect_count(bus)) return;
    command c;
    c.type = command::effect_params;
    c.effect = buses_[size_t(bus)].effects[size_t(effect)].get();
    c.rp = p;
    // The game thread keeps its own copy for reverb_of(), so it need not read the reverb while
    // render() uses it. The copy changes only if the command was queued.
    if (post(c)) buses_[size_t(bus)].effect_params[size_t(effect)] = p;
}

const reverb_params* mixer::reverb_of(int bus, int effect) const {
    if (effect < 0 || effect >= bus_effect_count(bus)) return nullptr;
    return &buses_[size_t(bus)].effect_params[size_t(effect)];
}

// ---------------------------------------------------------------- streams (game thread)

stream_id mixer::play_stream(std::unique_ptr<vorbis_stream> s, const stream_params& p) {
    collect();
    if (!s) return 0;
    command c;
    c.type = command::stream_play;
    c.id = ++next_stream_;
    if (c.id == 0) c.id = ++next_stream_;
    c.stream = s.get();
    c.f0 = db_to_linear(p.volume_db);
    c.f1 = std::isfinite(p.fade_in_seconds) ? std::max(0.f, p.fade_in_seconds) : 0.f;
    c.bus_index = (p.bus >= 0 && p.bus < bus_count()) ? p.bus : MASTER;
    c.flag = p.paused;
    if (!post(c)) return 0;
    // The game thread now holds the stream only to delete it later; reading from it is left to the
    // render side.
    live_streams_[c.id] = std::move(s);
    return c.id;
}

void mixer::stop_stream(stream_id s, float fade_out_seconds) {
    if (!s) return;
    command c;
    c.type = command::stream_stop;
    c.id = s;
    c.f0 = std::isfinite(fade_out_seconds) ? std::max(MIN_STOP_FADE, fade_out_seconds) : MIN_STOP_FADE;
    post(c);
}

void mixer::set_stream_volume_db(stream_id s, float db) {
    command c;
    c.type = command::stream_gain;
    c.id = s;
    c.f0 = db_to_linear(db);
    post(c);
}

void mixer::set_stream_paused(stream_id s, bool paused) {
    command c;
    c.type = command::stream_pause;
    c.id = s;
    c.flag = paused;
    post(c);
}

bool mixer::is_stream_playing(stream_id s) const {
    if (s == 0 || !live_streams_.count(s)) return false;
    if (s > handled_stream_.load(std::memory_order_acquire)) return true;
    for (auto& a : slot_stream_)
        if (a.load(std::memory_order_acquire) == s) return true;
    return false;
}

// Both fades follow a quarter sine, so the power stays level when they run together: halfway, each
// stream has gain 0.707 and the squares add up to 1. The fade-in time in p is replaced by seconds.
// With a null new stream the old one still fades out and 0 is returned.
stream_id mixer::crossfade(stream_id from, std::unique_ptr<vorbis_stream> to, float seconds, const stream_params& p) {
    stop_stream(from, seconds);
    stream_params q = p;
    q.fade_in_seconds = seconds;
    return play_stream(std::move(to), q);
}

// Releases buffers and streams the render side is done with. The handled id is read before the
// slots because apply() fills a slot before it publishes the id; an id already handled but in no
// slot is therefore finished or was turned away. Higher ids may still be queued and must stay.
// Erasing here also keeps the freeing of memory out of the audio callback.
void mixer::collect() {
    uint32_t hv = handled_voice_.load(std::memory_order_acquire);
    for (auto it = live_voices_.begin(); it != live_voices_.end();) {
        bool alive = it->first > hv;
        for (int i = 0; !alive && i < MAX_VOICES; ++i)
            alive = slot_voice_[i].load(std::memory_order_acquire) == it->first;
        it = alive ? std::next(it) : live_voices_.erase(it);
    }
    uint32_t hs = handled_stream_.load(std::memory_order_acquire);
    for (auto it = live_streams_.begin(); it != live_streams_.end();) {
        bool alive = it->first > hs;
        for (int i = 0; !alive && i < MAX_STREAMS; ++i)
            alive = slot_stream_[i].load(std::memory_order_acquire) == it->first;
        it = alive ? std::next(it) : live_streams_.erase(it);
    }
}

// ---------------------------------------------------------------- audio side

int mixer::find_voice(uint32_t id) const {
    for (int i = 0; i < voice_limit_; ++i)
        if (voices_[size_t(i)].id == id) return i;
    return -1;
}

int mixer::find_stream(uint32_t id) const {
    for (int i = 0; i < MAX_STREAMS; ++i)
        if (streams_[size_t(i)].id == id) return i;
    return -1;
}

// The buffer pointer is wiped before the id is cleared with release order, since collect() may
// free the buffer as soon as it sees the 0.
void mixer::free_voice(int slot) {
    voices_[size_t(slot)] = voice{};
    slot_voice_[slot].store(0, std::memory_order_release);
}

void mixer::free_stream(int slot) {
    streams_[size_t(slot)] = stream_slot{};
    slot_stream_[slot].store(0, std::memory_order_release);
}

// Carries out one command on the render side. Commands for a voice or stream that has no slot any
// more are ignored, so the game may send them late.
void mixer::apply(const command& c) {
    switch (c.type) {
    case command::play_voice: {
        int slot = -1;
        for (int i = 0; i < voice_limit_ && slot < 0; ++i)
            if (voices_[size_t(i)].id == 0) slot = i;
        if (slot < 0) {
            // Full: the lowest priority goes first, and among equals the oldest.
            for (int i = 0; i < voice_limit_; ++i) {
                const voice& v = voices_[size_t(i)];
                if (slot < 0 || v.priority < voices_[size_t(slot)].priority ||
                    (v.priority == voices_[size_t(slot)].priority && v.serial < voices_[size_t(slot)].serial))
                    slot = i;
            }
            // Equal priority is enough to take a slot: if the lowest playing priority is 1, a
            // newcomer with 1 replaces the oldest of those and one with 0 is turned away.
            if (voices_[size_t(slot)].priority > c.priority) slot = -1;  // everything playing matters more
        }
        if (slot >= 0) {
            voice v;
            v.id = c.id;
            v.buf = c.buffer;
            v.pos = c.start_frame << 32;
            v.serial = ++serial_;
            v.gain = c.f0;
            v.pitch = c.f1;
            v.loop = c.loop;
            v.paused = c.flag;
            v.bus = c.bus_index;
            v.priority = c.priority;
            v.spatial = c.spatial;
            v.sp = c.sp;
            voices_[size_t(slot)] = v;
            // The frame is stored before the id, so playback_position() does not pair the new
            // voice with the frame of the slot's last one.
            slot_frame_[slot].store(c.start_frame, std::memory_order_relaxed);
            slot_voice_[slot].store(c.id, std::memory_order_release);
        }
        // Published even when the voice got no slot, so is_playing() turns false and collect() can
        // release the buffer.
        handled_voice_.store(c.id, std::memory_order_release);
        break;
    }
    case command::stop_voice:
        if (int s = find_voice(c.id); s >= 0) voices_[size_t(s)].stopping = true;
        break;
    case command::voice_gain:
        if (int s = find_voice(c.id); s >= 0) voices_[size_t(s)].gain = c.f0;
        break;
    case command::voice_pitch:
        if (int s = find_voice(c.id); s >= 0) voices_[size_t(s)].pitch = c.f0;
        break;
    case command::voice_pause:
        if (int s = find_voice(c.id); s >= 0) {
            voice& v = voices_[size_t(s)];
            if (c.flag) {
                v.pausing = !v.paused;  // one more block, faded out, then hold
            } else {
                v.pausing = false;
                if (v.paused) v.cur_l = v.cur_r = 0;  // fade back in from silence
                v.paused = false;
                // A voice started paused has not been mixed yet and is still fresh; clearing the
                // flag makes it ramp up from zero.
                v.fresh = false;
            }
        }
        break;
    case command::voice_spatial:
        if (int s = find_voice(c.id); s >= 0) {
            voices_[size_t(s)].sp = c.sp;
            // A voice started without a position becomes positional from here on.
            voices_[size_t(s)].spatial = true;
        }
        break;
    case command::listener:
        listener_pos_ = c.v[0];
        listener_fwd_ = c.v[1];
        listener_up_ = c.v[2];
        listener_vel_ = c.v[3];
        break;
    case command::bus: {
        bus_state& b = bus_state_[size_t(c.bus_index)];
        // The first command for a bus sets its level at once; later ones ramp over a block.
        if (!b.active) b.cur_gain = c.f0;
        b.active = true;
        b.gain = c.f0;
        b.send = c.index;
        break;
    }
    case command::effect_add: {
        bus_state& b = bus_state_[size_t(c.bus_index)];
        if (c.index < MAX_EFFECTS) {
            b.effects[c.index] = c.effect;
            b.effect_count = std::max(b.effect_count, c.index + 1);
        }
        break;
    }
    case command::effect_params: c.effect->set_params(c.rp); break;
    case command::stream_play: {
        int slot = -1;
        for (int i = 0; i < MAX_STREAMS && slot < 0; ++i)
            if (streams_[size_t(i)].id == 0) slot = i;
        if (slot < 0) {
            // With every slot taken, the oldest stream gives way at once. Streams have no
            // priority.
            slot = 0;
            for (int i = 1; i < MAX_STREAMS; ++i)
                if (streams_[size_t(i)].serial < streams_[size_t(slot)].serial) slot = i;
        }
        stream_slot s;
        s.id = c.id;
        s.s = c.stream;
        s.serial = ++serial_;
        s.bus = c.bus_index;
        s.gain = s.cur_gain = c.f0;
        s.paused = c.flag;
        if (c.f1 > 0) {
            s.fade = 0;
            // Fade per output sample: 2 s at 48 kHz gives 1/96000.
            s.fade_step = 1.f / (c.f1 * RATE);
        }
        streams_[size_t(slot)] = s;
        slot_stream_[slot].store(c.id, std::memory_order_release);
        handled_stream_.store(c.id, std::memory_order_release);
        break;
    }
    case command::stream_stop:
        if (int s = find_stream(c.id); s >= 0) {
            // The fade runs down from wherever it stands, so a stream only half faded in ends a 2
            // s fade-out after 1 s.
            streams_[size_t(s)].fade_step = -1.f / (c.f0 * RATE);
            streams_[size_t(s)].stop_after_fade = true;
        }
        break;
    case command::stream_gain:
        if (int s = find_stream(c.id); s >= 0) streams_[size_t(s)].gain = c.f0;
        break;
    case command::stream_pause:
        if (int s = find_stream(c.id); s >= 0) streams_[size_t(s)].paused = c.flag;
        break;
    }
}

void mixer::render(float* out, size_t frames) {
#ifdef VESK_HAVE_MXCSR
    // Reverb tails decay into denormals, which are very slow; flush them to zero while mixing.
    unsigned int csr = _mm_getcsr();
    _mm_setcsr(csr | 0x8040);
#endif
    // All waiting commands are applied before the first block, so changes take effect at the start
    // of a render call and not inside it.
    command c;
    while (queue_->pop(c)) apply(c);
    for (size_t done = 0; done < frames;) {
        // 600 frames are mixed as 256, 256 and 88.
        size_t n = std::min(BLOCK, frames - done);
        render_block(out + done * 2, n);
        done += n;
    }
    // Positions are published once per call, so with requests of 1024 frames playback_position()
    // moves in steps of about 21 ms.
    for (int i = 0; i < voice_limit_; ++i)
        if (voices_[size_t(i)].id) slot_frame_[i].store(voices_[size_t(i)].pos >> 32, std::memory_order_relaxed);
#ifdef VESK_HAVE_MXCSR
    // Restores the caller's floating-point mode, as render() can also run on the game thread.
    _mm_setcsr(csr);
#endif
}

// Mixes on the calling thread and empties the same command queue, so it must not run while an open
// device is rendering too.
std::vector<float> mixer::render_seconds(double seconds) {
    size_t frames = seconds > 0 ? size_t(seconds * RATE) : 0;
    std::vector<float> out(frames * 2);
    render(out.data(), frames);
    return out;
}

// Mixes one block of 1 to BLOCK frames: clears the buses, adds voices and then streams, and runs
// the buses down into Master, which writes the output.
void mixer::render_block(float* out, size_t n) {
    for (int b = 0; b < MAX_BUSES; ++b)
        if (bus_state_[size_t(b)].active) {
            std::fill(bus_state_[size_t(b)].l, bus_state_[size_t(b)].l + n, 0.f);
            std::fill(bus_state_[size_t(b)].r, bus_state_[size_t(b)].r + n, 0.f);
        }
    for (int i = 0; i < voice_limit_; ++i)
        if (voices_[size_t(i)].id) {
            mix_voice(voices_[size_t(i)], n);
            // mix_voice() reports the end by clearing buf. The slot is freed only here, when
            // nothing in this block reads it any more.
            if (voices_[size_t(i)].buf == nullptr) free_voice(i);
        }
    for (int i = 0; i < MAX_STREAMS; ++i)
        if (streams_[size_t(i)].id) {
            mix_stream(streams_[size_t(i)], n);
            if (streams_[size_t(i)].s == nullptr) free_stream(i);
        }
    // Sends only go to earlier buses, so walking backwards finishes every bus before its target.
    const float inv = 1.f / float(n);
    for (int b = MAX_BUSES - 1; b >= 0; --b) {
        bus_state& bs = bus_state_[size_t(b)];
        if (!bs.active) continue;
        // Effects run before the bus level, so turning a bus down or muting it takes the reverb
        // tail down with it.
        for (int e = 0; e < bs.effect_count; ++e)
            if (bs.effects[e]) bs.effects[e]->process(bs.l, bs.r, n);
        // Ramps from the old level to the new one so that a change does not click. The factor i +
        // 1 puts the last sample on the new level.
        float g0 = bs.cur_gain, dg = (bs.gain - bs.cur_gain) * inv;
        bs.cur_gain = bs.gain;
        if (b == MASTER) {
            for (size_t i = 0; i < n; ++i) {
                float g = g0 + dg * float(i + 1);
                bs.l[i] *= g;
                bs.r[i] *= g;
            }
            // Runs after the Master level, so a boosted Master is limited as well.
            master_limiter_.process(bs.l, bs.r, n);
            for (size_t i = 0; i < n; ++i) {
                // A last guard: the limiter already holds every peak below full scale.
                out[i * 2] = std::clamp(bs.l[i], -1.f, 1.f);
                out[i * 2 + 1] = std::clamp(bs.r[i], -1.f, 1.f);
            }
        } else {
            // An unset or inactive target falls back to Master, so the sound is not lost.
            int t = (bs.send >= 0 && bs.send < b && bus_state_[size_t(bs.send)].active) ? bs.send : MASTER;
            bus_state& tb = bus_state_[size_t(t)];
            for (size_t i = 0; i < n; ++i) {
                float g = g0 + dg * float(i + 1);
                tb.l[i] += bs.l[i] * g;
                tb.r[i] += bs.r[i] * g;
            }
        }
    }
}

// Adds one block of a voice to its bus. It first works out the left and right target gains and the
// Doppler factor, then steps through the buffer with linear interpolation while the gains ramp
// from the last block's values to the targets.
void mixer::mix_voice(voice& v, size_t n) {
    if (v.paused) return;
    const audio_buffer& b = *v.buf;
    const size_t total = b.frames();
    float gl = v.gain, gr = v.gain;
    double doppler = 1.0;
    if (v.spatial) {
        glm::vec3 rel = v.sp.position - listener_pos_;
        float d = glm::length(rel);
        float unit = v.sp.unit_size > 1e-4f ? v.sp.unit_size : 1e-4f;
        // With a unit size of 14, a source 10 away plays at full gain and one 28 away at half. A
        // max_distance of 0 sets no limit.
        float att = d <= unit ? 1.f : unit / d;
        if (v.sp.max_distance > 0 && d >= v.sp.max_distance) att = 0;
        float x = 0;
        if (d > 1e-4f) {
            glm::vec3 right = glm::cross(listener_fwd_, listener_up_);
            float rl = glm::length(right);
            // If forward and up are parallel there is no sideways axis, so world x stands in.
            right = rl > 1e-6f ? right / rl : glm::vec3(1, 0, 0);
            // x is -1 for a source fully to the left, 0 for one ahead or behind and 1 for one
            // fully to the right.
            x = std::clamp(glm::dot(rel, right) / d, -1.f, 1.f);
            if (v.sp.doppler > 0) {
                glm::vec3 u = rel / d;  // from the listener to the source
                // Keeps both speeds below that of sound, so the divisor stays positive and the
                // factor between about 0.05 and 19.
                const float lim = SPEED_OF_SOUND * 0.9f;
                float away = std::clamp(glm::dot(v.sp.velocity, u) * v.sp.doppler, -lim, lim);
                float toward = std::clamp(glm::dot(listener_vel_, u) * v.sp.doppler, -lim, lim);
                // A source leaving at a tenth of the speed of sound gives 1 / 1.1, about 0.91; a
                // listener moving towards it raises the pitch.
                doppler = (SPEED_OF_SOUND + toward) / (SPEED_OF_SOUND + away);
            }
        }
        // Equal-power panning: a centred source has angle 45 degrees and gain 1 on both sides, and
        // one fully to the right has 0 and about 1.41.
        float th = (x + 1.f) * (HALF_PI * 0.5f);
        gl *= att * std::cos(th) * SQRT2;
        gr *= att * std::sin(th) * SQRT2;
    }
    // A bad position (NaN from a broken transform) must not poison the bus and the reverb.
    if (!std::isfinite(gl) || !std::isfinite(gr)) gl = gr = 0;
    if (!std::isfinite(doppler)) doppler = 1.0;
    if (v.stopping || v.pausing) gl = gr = 0;
    // The first block starts at its target gain, so the attack of a short sound is not softened by
    // a ramp.
    if (v.fresh) {
        v.cur_l = gl;
        v.cur_r = gr;
        v.fresh = false;
    }
    const double step = double(b.sample_rate()) / RATE * v.pitch * doppler;
    // Buffer frames per output sample: a 22050 Hz buffer at pitch 1 moves on by about 0.46 frames.
    const uint64_t step_fp = uint64_t(step * FIXED_ONE);
    const uint64_t end = uint64_t(total) << 32;
    bool ended = false;

    // Both the old and the new gains must be zero; otherwise the block still has a fade to play.
    if (gl == 0 && gr == 0 && v.cur_l == 0 && v.cur_r == 0) {
        // Out of earshot: keep time without mixing.
        uint64_t pos = v.pos + step_fp * n;
        if (pos >= end) {
            if (v.loop)
                pos %= end;
            else
                ended = true;
        }
        v.pos = pos;
    } else {
        bus_state& bs = bus_state_[size_t(bus_state_[size_t(v.bus)].active ? v.bus : MASTER)];
        float* L = bs.l;
        float* R = bs.r;
        const float inv = 1.f / float(n);
        const float dl = (gl - v.cur_l) * inv, dr = (gr - v.cur_r) * inv;
        float cl = v.cur_l, cr = v.cur_r;
        const float* d = b.data();
        const bool stereo = b.channels() == 2;
        const bool fold = stereo && v.spatial;  // a positional source is a point: fold to mono
        uint64_t pos = v.pos;
        for (size_t i = 0; i < n; ++i) {
            // Checked before each read, as a step may pass the end by several frames. The
            // remainder keeps the overshoot and the fraction, so a loop does not drift.
            if (pos >= end) {
                if (v.loop)
                    pos %= end;
                else {
                    ended = true;
                    break;
                }
            }
            size_t idx = size_t(pos >> 32);
            float frac = float(double(pos & 0xffffffffu) * (1.0 / FIXED_ONE));
            // The last frame blends into frame 0 in a loop and into silence otherwise: of 1000
            // frames, frame 999 is followed by 0 or by nothing.
            size_t nx = idx + 1 < total ? idx + 1 : (v.loop ? 0 : total);
            cl += dl;
            cr += dr;
            if (!stereo) {
                float s0 = d[idx], s1 = nx < total ? d[nx] : 0.f;
                float s = s0 + (s1 - s0) * frac;
                L[i] += s * cl;
                R[i] += s * cr;
            } else {
                float l0 = d[idx * 2], r0 = d[idx * 2 + 1];
                float l1 = nx < total ? d[nx * 2] : 0.f, r1 = nx < total ? d[nx * 2 + 1] : 0.f;
                float l = l0 + (l1 - l0) * frac, r = r0 + (r1 - r0) * frac;
                if (fold) l = r = 0.5f * (l + r);
                L[i] += l * cl;
                R[i] += r * cr;
            }
            pos += step_fp;
        }
        v.pos = pos;
    }
    // Stores the exact targets and not the summed ramp, so rounding does not build up and the zero
    // test above can match.
    v.cur_l = gl;
    v.cur_r = gr;
    // The faded block has been played, so the voice now holds its position until it is resumed.
    if (v.pausing) {
        v.pausing = false;
        v.paused = true;
    }
    if (ended || v.stopping) v.buf = nullptr;  // render_block frees the slot
}

// Adds one block of a stream to its bus, with the volume ramp and the fade multiplied together. A
// paused stream is not read, so it goes on from the same place.
void mixer::mix_stream(stream_slot& s, size_t n) {
    if (s.paused) return;
    float* buf = scratch_.data();
    s.s->read(buf, n, RATE);
    bus_state& bs = bus_state_[size_t(bus_state_[size_t(s.bus)].active ? s.bus : MASTER)];
    const float inv = 1.f / float(n);
    const float dg = (s.gain - s.cur_gain) * inv;
    float g = s.cur_gain;
    for (size_t i = 0; i < n; ++i) {
        g += dg;
        if (s.fade_step != 0) {
            s.fade = std::clamp(s.fade + s.fade_step, 0.f, 1.f);
            // A finished fade-in clears its step. A fade-out must keep its step even while the
            // value still rounds to 1, or it would not end.
            if (s.fade >= 1.f && !s.stop_after_fade) s.fade_step = 0;
        }
        float f = s.fade >= 1.f ? 1.f : std::sin(s.fade * HALF_PI);
        bs.l[i] += buf[i * 2] * g * f;
        bs.r[i] += buf[i * 2 + 1] * g * f;
    }
    s.cur_gain = s.gain;
    // Ends the stream after its fade-out or when its data runs out; render_block() then frees the
    // slot.
    if ((s.stop_after_fade && s.fade <= 0.f) || s.s->finished()) s.s = nullptr;
}

}  // namespace engine

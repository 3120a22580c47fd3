/*
 * Lets one of two clocks drive the mixer: SDL's callback while a device is open, or update() on
 * the game thread while none is. Both end in mixer::render(), and update() renders only when
 * device_ is 0.
 */
#include "engine/audio/audio_device.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine {

namespace {
void audio_callback(void* user, Uint8* stream, int len) {
    // len counts bytes, and a stereo float frame takes 8 of them: 8192 bytes are 1024 frames.
    static_cast<mixer*>(user)->render(reinterpret_cast<float*>(stream), size_t(len) / (2 * sizeof(float)));
}
// Longest stretch, in seconds, that one silent update catches up, so a long stall does not cause a
// huge render.
constexpr double MAX_SILENT_STEP = 0.25;
}  // namespace

audio_device::audio_device(mixer& m) : mixer_(m) {}

audio_device::~audio_device() { close(); }

bool audio_device::open() {
    if (device_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log_warn(std::string("audio: no sound system, playing silently: ") + SDL_GetError());
            return false;
        }
        // Remembers who started SDL audio, so close() shuts it down only if this object did.
        started_sdl_audio_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = mixer::RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = audio_callback;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        log_warn(std::string("audio: no output device, playing silently: ") + SDL_GetError());
        if (started_sdl_audio_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            started_sdl_audio_ = false;
        }
        return false;
    }
    const char* d = SDL_GetCurrentAudioDriver();
    driver_ = d ? d : "unknown";
    // SDL opens a device paused; the callback starts running here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void audio_device::close() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        driver_ = "silent";
    }
    if (started_sdl_audio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        started_sdl_audio_ = false;
    }
}

void audio_device::update(double real_seconds) {
    if (is_silent() && real_seconds > 0) {
        pending_ += std::min(real_seconds, MAX_SILENT_STEP);
        size_t frames = size_t(pending_ * mixer::RATE);
        // Keeps the part of a frame not yet rendered: 0.0167 s is 801.6 frames, so 801 are
        // rendered and 0.6 waits.
        pending_ -= double(frames) / mixer::RATE;
        sink_.resize(frames * 2);
        if (frames) mixer_.render(sink_.data(), frames);
    }
    mixer_.collect();
}

}  // namespace engine

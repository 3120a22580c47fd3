// Mixer cost: 32 voices (22.05 kHz sounds at assorted pitches, half of them positional) on a
// bus with the street reverb, rendered in the audio callback's 1024-frame blocks. The last line
// gives the share of one core that 48 kHz playback takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/audio/mixer.hpp"

namespace {

constexpr size_t CALLBACK_FRAMES = 1024;

std::shared_ptr<const engine::audio_buffer> tone(double hz, int rate) {
    std::vector<float> s(static_cast<size_t>(rate));  // one second, looped
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.1f * float(std::sin(2 * 3.14159265358979 * hz * double(i) / rate));
    return engine::audio_buffer::from_mono(std::move(s), rate, true);
}

void set_up(engine::mixer& m) {
    int fx = m.add_bus("Effekte");
    m.add_reverb(fx, {.room_size = 0.55f, .damping = 0.6f, .wet = 0.2f, .dry = 1.f, .spread = 0.8f});
    m.set_listener({0, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, 0, -5});
    for (int i = 0; i < 32; ++i) {
        auto b = tone(110.0 + 37.0 * i, 22050);
        engine::voice_params p{.volume_db = -12, .pitch = 0.8f + 0.02f * float(i), .loop = true, .bus = fx};
        if (i % 2)
            m.play_3d(b, p,
                      {.position = {float(i) - 16, 0, -10}, .velocity = {0, 0, 8}, .unit_size = 3, .max_distance = 60});
        else
            m.play(b, p);
    }
}

void BM_mix_32_voices_with_reverb(benchmark::State& state) {
    engine::mixer m(32);
    set_up(m);
    std::vector<float> out(CALLBACK_FRAMES * 2);
    for (auto _ : state) {
        m.render(out.data(), CALLBACK_FRAMES);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(CALLBACK_FRAMES));
}
BENCHMARK(BM_mix_32_voices_with_reverb);

// Ten seconds of audio, best of five runs, as a share of the ten seconds.
double core_percent() {
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        engine::mixer m(32);
        set_up(m);
        std::vector<float> out(CALLBACK_FRAMES * 2);
        const size_t blocks = size_t(10.0 * engine::mixer::RATE / CALLBACK_FRAMES);
        auto t0 = std::chrono::steady_clock::now();
        for (size_t b = 0; b < blocks; ++b) m.render(out.data(), CALLBACK_FRAMES);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        double audio = double(blocks * CALLBACK_FRAMES) / engine::mixer::RATE;
        best = std::min(best, 100.0 * s / audio);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("audio: core_percent=%.2f\n", core_percent());
    return 0;
}

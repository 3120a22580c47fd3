// Runs a fuzz target without libFuzzer (GCC builds, the everyday test run): every file of the
// corpus folders, then mutations of them from a fixed seed. Arguments: folders, then
// "-runs=N" for the number of mutations (default 2000).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// Defined by the one fuzz target linked with this main; C linkage keeps the name the same on both
// sides.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// pcg32 (O'Neill), so a failing mutation is the same on every machine.
struct pcg32 {
    // The increment must be odd for the generator to reach its full period.
    uint64_t state = 0x853c49e6748fea9bULL, inc = 0xda3e39cb94b95bdbULL;
    uint32_t next() {
        const uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        // With rot 0 the left shift would be by 32, which is undefined for 32 bits; the mask turns
        // it into 0 and the value stays unchanged.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // Gives 0 to n - 1, and 0 for an empty range instead of dividing by zero.
    size_t below(size_t n) { return n ? next() % n : 0; }
};

// Works on its own copy, so pool entries stay as loaded. The pool must not be empty, since the
// splice case indexes into it.
std::string mutate(std::string s, const std::vector<std::string>& pool, pcg32& rng) {
    static constexpr std::string_view TOKENS[] = {"[",  "]", "{",     "}",  "\"",   "'",    "=",       ".",  ",",
                                                  "\n", "#", "1e999", "-0", "true", "null", "\\u0000", "[[", "\"\"\""};
    const int steps = 1 + static_cast<int>(rng.below(4));
    for (int i = 0; i < steps; ++i) {
        // The + 1 allows the position just past the end, so inserts can append and also work on an
        // empty string.
        const size_t at = rng.below(s.size() + 1);
        switch (rng.below(5)) {
        case 0:
            if (!s.empty()) s.erase(rng.below(s.size()), 1 + rng.below(8));
            break;
        case 1: s.insert(at, 1, static_cast<char>(rng.next())); break;
        case 2: {
            const auto t = TOKENS[rng.below(std::size(TOKENS))];
            // One time in three the token's first character is repeated up to 199 more times: "["
            // with 150 repeats becomes 151 open brackets, which tests deep nesting.
            s.insert(at, std::string(t).append(rng.below(3) ? 0 : rng.below(200), t.empty() ? ' ' : t[0]));
            break;
        }
        case 3:
            if (!s.empty()) s[rng.below(s.size())] = static_cast<char>(rng.next());
            break;
        default: {
            const std::string& other = pool[rng.below(pool.size())];
            // May equal the size, which splices in nothing; substr also stops at the end of a
            // short entry.
            const size_t from = rng.below(other.size() + 1);
            s.insert(at, other.substr(from, rng.below(64)));
        }
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 2000;
    std::vector<std::string> pool;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.rfind("-runs=", 0) == 0) {
            runs = std::stol(std::string(arg.substr(6)));
            continue;
        }
        // With the error code, a folder that cannot be opened adds no files instead of throwing.
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(std::string(arg), ec)) {
            std::ifstream in(e.path(), std::ios::binary);
            pool.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    // Keeps the indexing below valid without a corpus; mutations then grow from the empty string.
    if (pool.empty()) pool.emplace_back();
    for (const std::string& s : pool) LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    pcg32 rng;
    for (long i = 0; i < runs; ++i) {
        const std::string s = mutate(pool[rng.below(pool.size())], pool, rng);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
    // Reached only if no input brought the process down, since the targets report a failure by
    // aborting.
    std::printf("replayed %zu corpus files and %ld mutations\n", pool.size(), runs);
    return 0;
}

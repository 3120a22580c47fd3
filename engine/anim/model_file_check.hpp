// Looks at a model file before the importer does: a damaged file can state array lengths that
// make the importer allocate tens of gigabytes. Refuses files far larger than any model of the
// game, and binary FBX files whose records or arrays do not fit the file or are absurdly large.
//   if (auto why = engine::model_file_check::problem(path)) return fail(*why);
// Other formats get the size check only (their importer bounds its reads by the file).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class model_file_check {
public:
    static constexpr uint64_t MAX_FILE_BYTES = uint64_t{64} << 20;
    // One array as the importer unpacks it, and all arrays of a file together.
    static constexpr uint64_t MAX_ARRAY_BYTES = uint64_t{64} << 20;
    static constexpr uint64_t MAX_TOTAL_ARRAY_BYTES = uint64_t{256} << 20;
    static constexpr int MAX_NESTING = 64;

    // Why the file must not be imported; nothing when it may be.
    static std::optional<std::string> problem(const std::string& path);
    // The same for the bytes of a binary FBX file (anything else passes).
    static std::optional<std::string> fbx_problem(std::string_view bytes);
};

}  // namespace engine

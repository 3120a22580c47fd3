/*
 * Builds small binary FBX files in memory, some of which lie about their sizes, and checks that
 * model_file_check turns those down while honest ones pass. fbx_bauer works from the inside out:
 * an array property goes into a record, the record into a file behind the header. Damaged files
 * are then put on disk to show that model_importer::load refuses them too. Last, the shipped
 * models run through the check, so a limit set too tight shows up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/anim/model_file_check.hpp"
#include "engine/anim/model_importer.hpp"
#include "tests/support/temp_folder.hpp"

using engine::model_file_check;

namespace {

// A binary FBX file (version 7400: 32-bit record headers) built record by record.
struct fbx_bauer {
    // Both literals contain zero bytes, so their lengths are given. Together they make 27 bytes,
    // which is where the first record starts.
    std::string bytes = std::string("Kaydara FBX Binary  \0\x1a\0", 23) + std::string("\xe8\x1c\0\0", 4);

    template <class T>
    static void put(std::string& s, T v) {
        s.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    // A record holding one property, and optionally one child record with a closing null record.
    static std::string record(const std::string& name, const std::string& prop, const std::string& child, size_t at) {
        // Three 32-bit fields and the name's length byte make 13.
        const size_t head = 13 + name.size();
        const size_t null_rec = child.empty() ? 0 : 13;
        std::string r;
        // The end is counted from the start of the file, so at must be where the record will land.
        // Twelve floats in "Vertices" at 27 end at 27 + 21 + 61 = 109.
        put<uint32_t>(r, uint32_t(at + head + prop.size() + child.size() + null_rec));
        put<uint32_t>(r, 1);
        put<uint32_t>(r, uint32_t(prop.size()));
        r += char(name.size());
        r += name;
        r += prop;
        r += child;
        r += std::string(null_rec, '\0');
        return r;
    }
    // The byte length is the true one, while count is taken as given; that is how a test claims
    // far more elements than it stores. Encoding 0 is raw, 1 is compressed.
    static std::string array(char type, uint32_t count, uint32_t encoding, const std::string& data) {
        std::string p(1, type);
        put<uint32_t>(p, count);
        put<uint32_t>(p, encoding);
        put<uint32_t>(p, uint32_t(data.size()));
        return p + data;
    }
    std::string file(const std::string& prop, bool nested = false) const {
        std::string out = bytes;
        if (nested) {
            // Header 27, then the outer record's head 13, its name "Objects" 7 and its int
            // property 5 (type letter and value): the child starts at 52.
            const size_t child_at = out.size() + 13 + 7 + 5;
            const std::string child = record("Vertices", prop, "", child_at);
            std::string i(1, 'I');
            put<int32_t>(i, 7);
            out += record("Objects", i, child, out.size());
        } else {
            out += record("Vertices", prop, "", out.size());
        }
        return out + std::string(13, '\0');  // the top level's null record
    }
};

}  // namespace

// A damaged figure file once made the importer allocate about 22 GB. Files whose arrays cannot
// be what they claim are refused before the importer sees them.
TEST(model_file_check, refuses_fbx_files_with_absurd_arrays_or_records) {
    const fbx_bauer b;
    const std::string floats(12 * 4, '\x01');
    struct fall {
        const char* was;
        std::string bytes;
        bool ok;
    };
    std::string weit = b.file(fbx_bauer::array('d', 3, 0, std::string(24, '\0')));
    std::memcpy(&weit[27], "\xff\xff\xff\x7f", 4);  // the record ends far past the file
    // 0xA0000000 doubles would fill about 21 GB, and 10,000,000 ints are 40 MB from 16 bytes,
    // where deflate reaches roughly 1000 to 1. The accepted compressed row asks 8000 bytes of 40,
    // or 200 to 1; its data is no valid zlib stream, so the check must judge by sizes without
    // unpacking.
    const std::vector<fall> faelle = {
        {"plain array", b.file(fbx_bauer::array('f', 12, 0, floats)), true},
        {"nested records", b.file(fbx_bauer::array('f', 12, 0, floats), true), true},
        {"compressed array within reason", b.file(fbx_bauer::array('d', 1000, 1, std::string(40, 'x'))), true},
        {"2.7 billion doubles from 20 bytes", b.file(fbx_bauer::array('d', 0xA0000000u, 1, std::string(20, 'x'))),
         false},
        {"stored length unlike its count", b.file(fbx_bauer::array('f', 1000000, 0, floats)), false},
        {"compressed beyond any ratio", b.file(fbx_bauer::array('i', 10000000, 1, std::string(16, 'x'))), false},
        {"record past the end", weit, false},
        {"cut short", b.file(fbx_bauer::array('f', 12, 0, floats)).substr(0, 40), false},
        {"not an FBX at all", "glTF....", true},
    };
    for (const fall& f : faelle) EXPECT_EQ(!model_file_check::fbx_problem(f.bytes).has_value(), f.ok) << f.was;
}

TEST(model_file_check, the_importer_refuses_before_reading) {
    temp_folder t;
    const fbx_bauer b;
    temp_folder::write(t / "kaputt.fbx", b.file(fbx_bauer::array('d', 0xA0000000u, 1, std::string(20, 'x'))));
    temp_folder::write(t / "riesig.glb", "glTF");
    std::filesystem::resize_file(t / "riesig.glb", model_file_check::MAX_FILE_BYTES + 1);  // sparse
    for (const char* name : {"kaputt.fbx", "riesig.glb"}) {
        std::string err;
        EXPECT_EQ(engine::model_importer::load((t / name).string(), &err), nullptr) << name;
        // The wording tells this refusal from a parse error in the importer, which would also give
        // null.
        EXPECT_THAT(err, testing::HasSubstr("refused before import")) << name;
    }
}

// Every model the game ships passes.
TEST(model_file_check, the_game_models_pass) {
    const std::filesystem::path root = std::filesystem::path(VESK_FIXTURES) / "../../assets";
    int checked = 0;
    for (const char* folder : {"figuren", "fahrzeuge"}) {
        // With an error code, a missing folder gives an empty loop in place of an exception, and
        // checked is not raised.
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(root / folder, ec)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".fbx" && ext != ".glb") continue;
            EXPECT_EQ(model_file_check::problem(e.path().string()), std::nullopt) << e.path();
            ++checked;
        }
    }
    if (checked == 0) GTEST_SKIP() << "no models in the asset folder";
}

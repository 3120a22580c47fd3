// A fresh folder per test, removed afterwards.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Makes a randomly named directory under the system's temp path and deletes it with its contents
// on destruction; the helpers write, read and list files.
struct temp_folder {
    std::filesystem::path path;
    temp_folder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("vesk_io_test_" + std::to_string(rd()) + "_" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~temp_folder() {
        // With an error code remove_all reports a failed delete here instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

    static void write(const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        // The unnamed stream closes at the end of this statement, so the text can be read back at
        // once.
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        // A missing or empty file gives an empty string.
        s << in.rdbuf();
        return s.str();
    }
    // Every name in the folder, sorted, so tests can see leftovers such as temporary files.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        // Iteration order is unspecified, hence the sort; subfolders are listed but not entered.
        for (auto& e : std::filesystem::directory_iterator(path)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

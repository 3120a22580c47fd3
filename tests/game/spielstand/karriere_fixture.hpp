// A fresh user-data folder per test, a forgotten career record, and helpers to write and read
// karriere.json there.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/file_io.hpp"
#include "engine/io/user_data.hpp"
#include "game/spielstand/karriere.hpp"

// Career state is global, so it is reset on both sides of a test; a derived SetUp must call this
// one before it touches the career.
class karriere_fixture : public testing::Test {
protected:
    std::filesystem::path ordner;
    std::filesystem::path datei;

    void SetUp() override {
        // Two random numbers keep test runs going on at the same time out of each other's folder.
        std::random_device rd;
        ordner = std::filesystem::temp_directory_path() /
                 ("vesk_karriere_test_" + std::to_string(rd()) + "_" + std::to_string(rd()));
        std::filesystem::create_directories(ordner);
        datei = ordner / "karriere.json";
        engine::user_data::set_folder_override(ordner);
        spiel::lauf().zuruecksetzen();
    }
    void TearDown() override {
        spiel::lauf().zuruecksetzen();
        // A write hook left installed would make saves in later tests fail.
        engine::set_write_step_hook({});
        engine::user_data::set_folder_override({});
        // With an error_code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }

    // Binary mode keeps the bytes exact; the temporary stream closes with the statement, so the
    // next load sees the whole text.
    void schreibe(const std::string& text) const { std::ofstream(datei, std::ios::binary) << text; }
    static std::string lies(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    spiel::karriere::json datei_json() const { return spiel::karriere::json::parse(lies(datei)); }
    std::vector<std::string> namen() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(ordner)) out.push_back(e.path().filename().string());
        // Directory order is unspecified; sorting makes the list comparable with ElementsAre.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The story as data: for each of the five chapters its place, its fights and their enemies, its
// boss, its intro, its closing hint and its dialogue scenes. The story director derives from this
// struct, so everyone reads the tables as `runden::MEISTER`; until it exists, read them here:
//   auto kaempfe = spiel::kapitel_tabellen::kaempfe(2);           // the fights of chapter 2
//   for (const auto& z : kaempfe.back()) if (z.gross()) ...        // its last fight's rows
//   auto m = spiel::kapitel_tabellen::gang_modell(3, 0);          // "david"
//   auto s = spiel::kapitel_tabellen::szene(1, "start");          // empty when there is none
// Chapters are numbered 1 to 5; the helpers clamp other numbers into that range.
#pragma once
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include <glm/vec3.hpp>

namespace spiel {

// One enemy of a fight, before the difficulty scales it.
struct gegner_zeile {
    int leben;
    int schaden;    // per hit
    float tempo;    // run speed, m/s
    float groesse;  // body scale
    // The big fighters: they get more of their health and fight as bruisers.
    constexpr bool gross() const { return groesse > 1.05f; }
};

// One spoken line of a dialogue scene.
struct dialog_zeile {
    std::string_view sprecher;
    std::string_view text;
    float dauer;  // seconds
};

using kampf_zeilen = std::span<const gegner_zeile>;
using szene_zeilen = std::span<const dialog_zeile>;

namespace kapitel_daten {

// ---- fights: chapter, fight
inline constexpr gegner_zeile K1_1[] = {{100, 10, 3.0f, 1.0f}};
inline constexpr gegner_zeile K1_2[] = {{70, 6, 3.0f, 1.0f}, {70, 6, 2.8f, 1.0f}};
inline constexpr gegner_zeile K1_3[] = {{170, 12, 3.3f, 1.18f}, {70, 6, 2.8f, 1.0f}};
inline constexpr gegner_zeile K2_1[] = {{90, 8, 3.2f, 1.0f}, {90, 8, 3.0f, 1.0f}};
inline constexpr gegner_zeile K2_2[] = {{200, 13, 3.4f, 1.18f}, {80, 7, 3.0f, 1.0f}};
inline constexpr gegner_zeile K2_3[] = {{280, 15, 3.7f, 1.28f}, {80, 7, 3.0f, 1.0f}, {80, 7, 2.9f, 1.0f}};
inline constexpr gegner_zeile K3_1[] = {{110, 9, 3.4f, 1.0f}, {110, 9, 3.2f, 1.0f}, {110, 9, 3.1f, 1.0f}};
inline constexpr gegner_zeile K3_2[] = {{230, 14, 3.6f, 1.18f}, {230, 14, 3.5f, 1.18f}};
inline constexpr gegner_zeile K3_3[] = {{380, 18, 4.0f, 1.38f}, {100, 8, 3.2f, 1.0f}, {100, 8, 3.1f, 1.0f}};
inline constexpr gegner_zeile K4_1[] = {{260, 14, 3.6f, 1.18f}, {260, 14, 3.4f, 1.18f}};
inline constexpr gegner_zeile K5_1[] = {{130, 10, 3.5f, 1.0f}, {130, 10, 3.3f, 1.0f}, {130, 10, 3.2f, 1.0f}};
inline constexpr gegner_zeile K5_2[] = {{270, 15, 3.7f, 1.18f}, {120, 9, 3.3f, 1.0f}, {120, 9, 3.2f, 1.0f}};
inline constexpr gegner_zeile K5_3[] = {{480, 20, 4.0f, 1.4f}, {260, 14, 3.5f, 1.18f}};

inline constexpr kampf_zeilen K1[] = {K1_1, K1_2, K1_3};
inline constexpr kampf_zeilen K2[] = {K2_1, K2_2, K2_3};
inline constexpr kampf_zeilen K3[] = {K3_1, K3_2, K3_3};
inline constexpr kampf_zeilen K4[] = {K4_1};
inline constexpr kampf_zeilen K5[] = {K5_1, K5_2, K5_3};

// ---- dialogue scenes: chapter, scene
inline constexpr dialog_zeile S1_VORHER[] = {
    {"Zahra", "Drei Nächte ist Sarah jetzt weg. Die Polizei zuckt nur mit den Schultern.", 3.5f},
    {"Zahra", "Dann frag ich eben selbst. Im Hinterhof fängt es an.", 3.5f},
};
inline constexpr dialog_zeile S1_START[] = {
    {"Zahra", "Ich suche meine Schwester. Sarah.", 3.0f},
    {"James", "Hier sucht keiner irgendwen. Dreh um, solange du noch laufen kannst.", 3.5f},
    {"Zahra", "Falsche Antwort. Dann frag ich deinen Chef.", 4.0f},
};
inline constexpr dialog_zeile S1_ENDE[] = {
    {"Crypto", "Schon gut, schon gut! Ich steh nur an der Tür, ich weiß von nichts!", 4.5f},
    {"Zahra", "Wo ist Sarah?", 2.5f},
    {"Crypto", "Frag Suzie. Sie führt die Lagerhalle – sie weiß, wohin die Ware geht.", 4.0f},
};
inline constexpr dialog_zeile S2_START[] = {
    {"Gangmitglied", "Suzie hat gesagt, dass du kommst. Und dass du nicht mehr gehst.", 3.5f},
    {"Zahra", "Suzie redet zu viel.", 3.0f},
};
inline constexpr dialog_zeile S2_ENDE[] = {
    {"Suzie", "Du bist zäh, Kleine. Leonard wird dich mögen – für genau eine Runde.", 4.5f},
    {"Zahra", "Wo finde ich ihn?", 2.5f},
    {"Suzie", "In seinem Ring. Jede Nacht. Er wartet schon auf dich.", 3.5f},
};
inline constexpr dialog_zeile S3_START[] = {
    {"Gangmitglied", "Der Ring ist voll. Alle wollen sehen, wie Leonard dich zerlegt.", 3.5f},
    {"Zahra", "Dann sollen sie zusehen.", 2.5f},
    {"Gangmitglied", "Mutig oder dumm. Hier drin ist das dasselbe.", 3.0f},
};
inline constexpr dialog_zeile S3_ENDE[] = {
    {"Leonard", "Genug! Deine Schwester ist im Lagerhaus am Pier.", 3.5f},
    {"Zahra", "Wenn du lügst, komme ich wieder. Und dann gibt es keinen Ring mehr.", 4.0f},
};
inline constexpr dialog_zeile S4_START[] = {
    {"Zahra", "Ich bin da, Sarah. Halte durch.", 3.0f},
    {"Wache", "Keinen Schritt weiter! Der Architekt will sie lebend – dich nicht.", 3.5f},
};
inline constexpr dialog_zeile S5_VORHER[] = {
    {"Sarah", "Leonard war nur ein Laufbursche. Der Mann dahinter nennt sich der Architekt.", 4.5f},
    {"Sarah", "Er plant alles: jede Entführung, jede Straße, jeden Deal. Ich hab seine Pläne gesehen.", 5.0f},
    {"Sarah", "Er sitzt in der alten Fabrik. Solange er frei ist, ist hier niemand sicher.", 4.5f},
    {"Zahra", "Dann reiße ich sein Haus ein. Stein für Stein.", 4.0f},
};
inline constexpr dialog_zeile S5_START[] = {
    {"Wache", "Der Architekt empfängt keine Gäste. Schon gar nicht dich.", 3.5f},
    {"Zahra", "Ich bin auch nicht zu Besuch.", 3.0f},
};
inline constexpr dialog_zeile S5_ENDE[] = {
    {"Der Architekt", "Ich habe diese Stadt gebaut. Du hast nur einen Stein bewegt.", 3.5f},
    {"Zahra", "Einer reicht. Jetzt sieh zu, wie dein Haus einstürzt.", 4.0f},
};

}  // namespace kapitel_daten

struct kapitel_tabellen {
    static constexpr int KAPITEL = 5;

    // Where each chapter is fought: block centres of the street grid, each a story courtyard.
    static constexpr std::array<glm::vec3, KAPITEL> KAPITEL_ORTE{{
        {0.f, 0.f, 0.f},
        {160.f, 0.f, 240.f},
        {-320.f, 0.f, 240.f},
        {400.f, 0.f, -400.f},
        {-320.f, 0.f, -240.f},
    }};
    // Her home, where chapter 1 and every restart from the menu begin.
    static constexpr glm::vec3 START_ORT{-160.f, 0.1f, 113.6f};
    // The enemy spots around the location, in row order; a fight has at most three enemies.
    static constexpr std::array<glm::vec3, 3> ORTE{{{0.f, 0.f, -6.f}, {-5.f, 0.f, -5.f}, {5.f, 0.f, -5.f}}};

    // The fights of each chapter, each a list of enemy rows.
    static constexpr std::array<std::span<const kampf_zeilen>, KAPITEL> LIGEN{
        kapitel_daten::K1, kapitel_daten::K2, kapitel_daten::K3, kapitel_daten::K4, kapitel_daten::K5,
    };

    // Boss titles: shown whole in banners, the board shows the part before the first comma.
    static constexpr std::array<std::string_view, KAPITEL> MEISTER{
        "Crypto, Türsteher der Gang",
        "Suzie, Leonards rechte Hand",
        "Leonard, Anführer der Gang",
        "Die letzten Wachen",
        "Der Architekt",
    };
    // The first enemy of a chapter's last fight wears this model; empty: an ordinary gang member.
    static constexpr std::array<std::string_view, KAPITEL> MEISTER_MODELL{"gegner", "suzie", "leonard", "", "joe"};

    // The gang's models in cycle order; chapter c starts at position 2 x (c - 1).
    static constexpr std::array<std::string_view, 6> GANG{"james", "bryce", "adam", "alex", "david", "lewis"};

    // The banner when a chapter opens: its heading and one line of story.
    static constexpr std::array<std::string_view, KAPITEL> EINLEITUNG{
        "Kapitel 1 – Der Hinterhof\nSarah ist verschwunden, und ihre Spur beginnt in einem Hinterhof.",
        "Kapitel 2 – Die Lagerhalle\nZwischen Suzies Kisten liegt die Antwort, wohin Sarah gebracht wurde.",
        "Kapitel 3 – Leonards Ring\nLeonard hat noch nie verloren, und heute Nacht kämpft er gegen Zahra.",
        "Kapitel 4 – Die Befreiung\nAm Pier halten sie Sarah fest – heute Nacht holt Zahra sie heim.",
        "Kapitel 5 – Der Architekt\nSarah ist frei, doch der Mann hinter allem wartet in der alten Fabrik.",
    };

    // After a chapter's last fight: what the boss gave away, and where it leads. Chapter 4 ends
    // in the closing sequence instead.
    static constexpr std::array<std::string_view, KAPITEL> HINWEISE{
        "Crypto hat Suzies Namen verraten.\nIhre Spur führt in die Lagerhalle.",
        "Suzie hat verraten, wo Leonard kämpft.\nAuf zu Leonards Ring.",
        "Leonard hat gestanden: Sarah ist im Lagerhaus am Pier.\nHol sie da raus – heute Nacht.",
        "",
        "Der Architekt ist gefallen, sein Netz ist zerrissen.\nDie Stadt atmet auf, und Sarah ist zu Hause.",
    };

    // The dialogue scenes: "vorher" when the chapter opens, "start" at its first fight, "ende"
    // after its last fight is won. An empty list plays nothing.
    struct kapitel_szenen {
        szene_zeilen vorher, start, ende;
    };
    static constexpr std::array<kapitel_szenen, KAPITEL> SZENEN{{
        {kapitel_daten::S1_VORHER, kapitel_daten::S1_START, kapitel_daten::S1_ENDE},
        {{}, kapitel_daten::S2_START, kapitel_daten::S2_ENDE},
        {{}, kapitel_daten::S3_START, kapitel_daten::S3_ENDE},
        {{}, kapitel_daten::S4_START, {}},
        {kapitel_daten::S5_VORHER, kapitel_daten::S5_START, kapitel_daten::S5_ENDE},
    }};

    static constexpr int index(int kapitel) { return std::clamp(kapitel, 1, KAPITEL) - 1; }
    static constexpr std::span<const kampf_zeilen> kaempfe(int kapitel) { return LIGEN[size_t(index(kapitel))]; }
    // The gang model for the `zaehler`-th gang member given one since the chapter began.
    static constexpr std::string_view gang_modell(int kapitel, int zaehler) {
        return GANG[size_t((zaehler + index(kapitel) * 2) % int(GANG.size()))];
    }
    // "vorher", "start" or "ende"; any other name has no lines.
    static constexpr szene_zeilen szene(int kapitel, std::string_view name) {
        const auto& s = SZENEN[size_t(index(kapitel))];
        if (name == "vorher") return s.vorher;
        if (name == "start") return s.start;
        if (name == "ende") return s.ende;
        return {};
    }
};

}  // namespace spiel

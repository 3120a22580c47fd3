// Hint texts whose wording follows the input device used last (keyboard, pad or touch).
//   std::string t = spiel::hinweis_texte::tasten_text(tree, "Schlag / Enter = weiter");
//   label->set_text(spiel::hinweis_texte::einsteig_text());
#pragma once
#include <string>
#include <string_view>

namespace engine {
class scene_tree;
}  // namespace engine

namespace spiel {

class hinweis_texte {
public:
    hinweis_texte() = delete;

    // "Schlag / Enter" and "Schlag oder Enter" become the pad's A or the touch button.
    static std::string tasten_text(const engine::scene_tree* baum, std::string_view text);
    static std::string einsteig_text();
    static std::string fahr_text();
};

}  // namespace spiel

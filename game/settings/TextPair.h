#pragma once
// One text the player reads, in both of the game's languages: the home of a
// text that is chosen in one place and shown in another, so that the two
// words never part.
namespace game {

struct TextPair {
    const char* chinese = "";
    const char* english = "";

    // The text in the player's language.
    constexpr const char* In(bool inEnglish) const { return inEnglish ? english : chinese; }
    bool Empty() const { return !*chinese && !*english; }
};

}  // namespace game

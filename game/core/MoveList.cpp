/*
 * Writes a game as text and reads it back, giving up at the first problem it meets. ParseMoveList
 * makes one pass over the lines: the format line, then the three header lines in whatever order,
 * then the moves, each read by ParseMove. Flags record which header lines have been seen, so
 * repeated and absent ones are both caught. The mode is not stored, since it follows from the
 * difficulty; the written mode is only checked against it once all lines are read.
 */
#include "game/core/MoveList.h"

#include <limits>

#include "game/core/MoveText.h"

namespace game {
namespace {

const char* ModeName(bool heroMode) { return heroMode ? "hero" : "normal"; }

// Leaves list empty, which is how a caller tells a failure from a list that was read.
ParsedMoveList Fail(int line, const std::string& why) {
    ParsedMoveList out;
    out.line = line;
    out.error = "line " + std::to_string(line) + ": " + why;
    return out;
}

}  // namespace

std::string MoveList::HeaderText(const GameHeader& header) {
    return std::string(kFirstLine) + "\nseed " + std::to_string(header.seed) + "\ndifficulty " +
           std::to_string(header.difficulty) + "\nmode " + ModeName(header.HeroMode()) + "\n";
}

std::string MoveList::ToText() const {
    std::string text = HeaderText(header);
    for (const Move& m : moves) text += m.ToText() + "\n";
    return text;
}

ParsedMoveList ParseMoveList(std::string_view text) {
    MoveList list;
    bool first = true, seed = false, difficulty = false, mode = false;
    // Held until the end because the mode line may stand before the difficulty it has to agree
    // with.
    bool heroMode = false;
    int modeLine = 0;
    int number = 0;
    std::vector<int> lines;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = MoveText::Content(text.substr(at, end - at));
        at = end + 1;
        // Counted before blank lines are skipped, so reported numbers match the lines of the text.
        ++number;
        std::vector<std::string_view> words = MoveText::Words(line);
        if (words.empty()) continue;
        if (first) {
            if (words != MoveText::Words(MoveList::kFirstLine))
                return Fail(number, std::string("a move list begins with \"") + MoveList::kFirstLine + "\"");
            first = false;
            continue;
        }
        const bool headerWord = words[0] == "seed" || words[0] == "difficulty" || words[0] == "mode";
        if (headerWord) {
            if (!list.moves.empty()) return Fail(number, "\"" + std::string(words[0]) + "\" belongs before the first move");
            if (words.size() != 2) return Fail(number, "\"" + std::string(words[0]) + "\" takes one value");
            if (words[0] == "seed") {
                if (seed) return Fail(number, "a second seed");
                std::optional<uint64_t> v = MoveText::Number(words[1], std::numeric_limits<uint64_t>::max());
                if (!v) return Fail(number, "the seed must be a whole number, not \"" + std::string(words[1]) + "\"");
                list.header.seed = *v;
                seed = true;
            } else if (words[0] == "difficulty") {
                if (difficulty) return Fail(number, "a second difficulty");
                std::optional<uint64_t> v = MoveText::Number(words[1], 4);
                // The upper limit is 4, but 0 is still a whole number within it and needs its own
                // test.
                if (!v || *v < 1)
                    return Fail(number, "the difficulty must be 1 (Easy), 2 (Normal), 3 (Hard) or 4 (Hell), not \"" +
                                            std::string(words[1]) + "\"");
                list.header.difficulty = static_cast<int>(*v);
                difficulty = true;
            } else {
                if (mode) return Fail(number, "a second mode");
                if (words[1] != "normal" && words[1] != "hero")
                    return Fail(number, "the mode must be \"normal\" or \"hero\", not \"" + std::string(words[1]) + "\"");
                heroMode = words[1] == "hero";
                modeLine = number;
                mode = true;
            }
            continue;
        }
        // Any line that is not a header word gets here, so after a seed alone even an unknown word
        // is reported as a header lacking its difficulty.
        if (!seed || !difficulty || !mode)
            return Fail(number, std::string("the header lacks its ") + (!seed ? "seed" : !difficulty ? "difficulty" : "mode") +
                                    " before the first move");
        ParsedMove move = ParseMove(line);
        if (!move.move) return Fail(number, move.error);
        list.moves.push_back(*move.move);
        // Grows in step with moves, so lines[i] is the line of moves[i].
        lines.push_back(number);
    }
    // Reached when the text held nothing but blank lines or comments.
    if (first) return Fail(number, std::string("a move list begins with \"") + MoveList::kFirstLine + "\"");
    if (!seed || !difficulty || !mode)
        return Fail(number, std::string("the header lacks its ") + (!seed ? "seed" : !difficulty ? "difficulty" : "mode"));
    // For example, difficulty 3 with "mode normal" fails here, and the error names the mode's line
    // rather than the last one read.
    if (heroMode != list.header.HeroMode())
        return Fail(modeLine, std::string("difficulty ") + std::to_string(list.header.difficulty) + " is played in " +
                                  ModeName(list.header.HeroMode()) + " mode, not " + ModeName(heroMode));
    ParsedMoveList out;
    out.list = std::move(list);
    out.moveLines = std::move(lines);
    return out;
}

}  // namespace game

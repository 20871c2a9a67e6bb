#pragma once
// The pseudo-language the layouts are tested in: an English text made about
// 40 % longer, its letters accented and the whole in brackets, so that a box
// too small for a longer language, a text cut at its end or one that was
// never translated shows on every screen while it stays readable
// ("Settings" becomes "[Ŝéţţîñĝš ~~~~]").
#include <string>
#include <string_view>

namespace engine {

class PseudoText {
public:
    // text lengthened: each letter of A-Z and a-z replaced by an accented
    // one, each line ("\n" apart) followed by a space and tildes for 40 % of
    // its characters (rounded up, in runs of five a line may break between),
    // and the whole put in brackets. Placeholders ("{0}") and every other
    // character stay as they are; an empty text stays empty.
    static std::string Lengthen(std::string_view text);
    // How many characters of padding a line of so many characters gets.
    static int PaddingFor(int characters);
};

}  // namespace engine

/*
 * Looks up the words shown to the player and puts values into them. The lookups go to the one
 * installed Catalogs, and null ids or contexts in Tr and TrC become empty strings first. Fill
 * works on finished text, so a translation may place its numbered arguments in another order.
 */
#include "game/settings/Texts.h"

#include <vector>

#include "game/settings/Catalogs.h"
#include "game/settings/MenuData.h"

namespace game {

std::string Tr(Language language, const char* id) { return Catalogs::Installed().Get(language, id ? id : ""); }

std::string TrC(Language language, const char* context, const char* id) {
    return Catalogs::Installed().Get(language, id ? id : "", context ? context : "");
}

std::string TrN(Language language, const char* singular, const char* plural, long n) {
    // The plural form goes by the size of n, so -1 is asked for as 1.
    return Catalogs::Installed().GetPlural(language, singular, plural, n < 0 ? static_cast<unsigned long>(-n)
                                                                             : static_cast<unsigned long>(n));
}

std::string TableText(Language language, const char* context, const std::string& chinese, const std::string& english) {
    // The table is the home of these two: a changed or older table shows what it holds.
    if (language == Language::Chinese) return chinese;
    // An empty English text is returned at once, since it would be the id of the lookup below.
    if (language == Language::English || english.empty()) return english;
    return Catalogs::Installed().Get(language, english, context ? context : "");
}

std::string Fill(std::string_view text, std::initializer_list<std::string> arguments) {
    std::vector<const std::string*> args;
    for (const std::string& argument : arguments) args.push_back(&argument);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t close = text.find('}', i);
            // At most two digits fit between the braces: "{12}" has close - i = 3. "{}" and longer
            // runs fail here and are copied as they stand.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                size_t index = 0;
                bool digits = true;
                for (size_t j = i + 1; j < close; ++j) {
                    if (text[j] < '0' || text[j] > '9') digits = false;
                    else index = index * 10 + static_cast<size_t>(text[j] - '0');
                }
                if (digits && index < args.size()) {
                    out += *args[index];
                    // The loop's ++i then steps past the brace, so inserted text is never scanned
                    // for placeholders itself.
                    i = close;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

Language LanguageOf(const MenuData* menu) { return menu ? LanguageFromNumber(menu->english) : Language::Chinese; }

}  // namespace game

#pragma once
// The one way code writes a text the player reads: in English, as the
// catalogs' id, translated into the player's language when it is shown.
//
//     label->text = Tr(language, "Start Game");
//     Fill(TrN(language, "{0} turn", "{0} turns", n), {std::to_string(n)});
//     static constexpr const char* kTitle = N_("Setting");   // kept, shown later by Tr
//
// scripts/update-po.sh finds every Tr, TrC, TrN and N_ and writes the
// catalogs' template, po/epochs.pot.
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/settings/Language.h"

namespace game {

class MenuData;

// Marks a text for the catalogs without translating it (constants, tables of texts).
constexpr const char* N_(const char* id) { return id; }

// id in language.
std::string Tr(Language language, const char* id);
// id in language, told apart from the same English text elsewhere by context.
std::string TrC(Language language, const char* context, const char* id);
// The form of a text with a number for n, in language.
std::string TrN(Language language, const char* singular, const char* plural, long n);

// A display field of a designer's table (a technology's name, a help
// caption), which holds its Chinese and English texts itself: those two as
// the table gives them, any other language from its catalog by the English
// text in context (the table and field, "newtech name"), else the English.
std::string TableText(Language language, const char* context, const std::string& chinese, const std::string& english);

// text with "{0}", "{1}"… replaced by the arguments, in order.
std::string Fill(std::string_view text, std::initializer_list<std::string> arguments);

// The language menu holds (its "english" field); null reads as Chinese, the record's own default.
Language LanguageOf(const MenuData* menu);

}  // namespace game

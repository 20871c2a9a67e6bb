// The library keeps one face and sizes it for each use: whatever sizes came
// before, a size must draw exactly what a face opened at that size draws.
#include "engine/resources/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/GameConfig.h"
#include "support/EnvGuard.h"
#include "support/TempFolder.h"

namespace {

// The pixels of a line of text, row by row without the padding.
std::vector<unsigned char> Pixels(TTF_Font* font, const char* text) {
    std::vector<unsigned char> out;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (!s) return out;
    for (int v : {s->w, s->h})
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(v >> shift));
    const auto* row = static_cast<const unsigned char*>(s->pixels);
    for (int y = 0; y < s->h; ++y, row += s->pitch) out.insert(out.end(), row, row + 4 * s->w);
    SDL_FreeSurface(s);
    return out;
}

TEST(FontLibraryTest, EverySizeOfTheOneFaceDrawsWhatAFaceOpenedAtThatSizeDraws) {
    engine::FontLibrary fonts{{game::GameConfig().fontFamily, game::GameConfig().fontPackage, ""}};
    std::string error;
    ASSERT_TRUE(fonts.Open(error)) << error;
    const char* text = "方块 Bronze Age 12";
    // Sizes up and down and back, as a frame of labels asks for them.
    for (int size : {20, 48, 13, 20, 32, 4, 600, 48}) {
        SCOPED_TRACE(size);
        TTF_Font* sized = fonts.At(size);
        ASSERT_NE(sized, nullptr);
        EXPECT_EQ(sized, fonts.At(size)) << "one face";
        TTF_Font* opened = TTF_OpenFont(fonts.Path().c_str(), std::clamp(size, 4, 512));
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(TTF_FontHeight(sized), TTF_FontHeight(opened));
        EXPECT_EQ(TTF_FontLineSkip(sized), TTF_FontLineSkip(opened));
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        TTF_SizeUTF8(sized, text, &w1, &h1);
        TTF_SizeUTF8(opened, text, &w2, &h2);
        EXPECT_EQ(w1, w2);
        EXPECT_EQ(h1, h2);
        EXPECT_TRUE(Pixels(sized, text) == Pixels(opened, text)) << "the same glyphs, pixel for pixel";
        TTF_CloseFont(opened);
    }
}

// The file found is remembered for the process (a later engine looks no
// further), but a file that changed since is looked at again.
TEST(FontLibraryTest, AFontFileThatChangedAfterItWasFoundIsCheckedAgain) {
    const engine::FontLibrary::Choice family{game::GameConfig().fontFamily, game::GameConfig().fontPackage, ""};
    std::string error;
    const std::string installed = engine::FontLibrary::FindFontFile(family, error);
    ASSERT_FALSE(installed.empty()) << error;
    testing_support::TempFolder folder("epochs-font");
    const std::string copy = folder.File("font.ttc");
    std::filesystem::copy_file(installed, copy);
    testing_support::EnvGuard env("EPOCHS_TEST_FONT", copy);
    const engine::FontLibrary::Choice named{family.family, family.package, "EPOCHS_TEST_FONT"};
    EXPECT_EQ(engine::FontLibrary::FindFontFile(named, error), copy);
    EXPECT_EQ(engine::FontLibrary::FindFontFile(named, error), copy) << "found again from memory";
    std::filesystem::resize_file(copy, std::filesystem::file_size(copy) / 2);
    error.clear();
    EXPECT_EQ(engine::FontLibrary::FindFontFile(named, error), "") << "a cut file is refused, not remembered";
    EXPECT_NE(error.find("cannot be used"), std::string::npos) << error;
    EXPECT_EQ(engine::FontLibrary::FindFontFile(family, error), installed) << "the family's own look stands";
}

}  // namespace

/*
 * Checks how recipe text becomes notes: single pitches first, then a whole note line with lengths,
 * chords, rests and repeats, then the refusal of bad input. FromJson gives no recipe on an error
 * and writes the reason to the string passed in. ListFromJson goes on past a bad recipe and
 * collects one reason for it, so one mistake does not cost the other clips.
 */
#include "engine/audio/ClipRecipe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(ClipRecipeTest, NoteFrequency) {
    // Pitches are equal tempered around A4 = 440 Hz: C4 lies nine semitones below, 440 * 2^(-9/12)
    // = 261.626. The octave number belongs to the letter, so Cb4 is one semitone under C4 and
    // equals B3, not B4. Small letters and negative octaves are accepted.
    struct Case {
        const char* note;
        float hz;
    } cases[] = {
        {"A4", 440.0f}, {"A5", 880.0f}, {"C4", 261.626f}, {"C#4", 277.183f}, {"Db4", 277.183f},
        {"B3", 246.942f}, {"Cb4", 246.942f}, {"E2", 82.407f}, {"a4", 440.0f}, {"C-1", 8.176f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        auto f = ClipRecipe::NoteFrequency(c.note);
        // Stops here on a refused note, since the next line reads the value.
        ASSERT_TRUE(f);
        EXPECT_NEAR(*f, c.hz, 0.01f);
    }
    // A pitch needs a letter from A to G and an octave, with nothing left over. The r that marks a
    // rest in a note line is no pitch here.
    for (const char* bad : {"", "H4", "C", "C#", "C44", "4C", "C4x", "r"}) {
        EXPECT_FALSE(ClipRecipe::NoteFrequency(bad)) << bad;
    }
}

TEST(ClipRecipeTest, NoteLineCarriesLengthsAndVelocitiesAndPlacesRestsAndChords) {
    std::string error;
    // A length or velocity stays in force until the next one: E4 takes 0.5 beats from C4, and x
    // takes 2 beats at 0.5 from the chord. The upright bar adds no time. The rest takes up a beat
    // but leaves no note, so a pass gives four notes, and the first begins at beat 1 because of
    // start.
    auto recipe = ClipRecipe::FromJson(R"({"name": "t", "tempo": 120, "voices": [
        {"notes": "C4/0.5 E4 | r/1 C4+E4+G4/2@0.5 x", "start": 1, "repeat": 2, "transpose": 12}]})", &error);
    ASSERT_TRUE(recipe) << error;
    const auto& notes = recipe->voices[0].notes;
    // One pass: 0.5 + 0.5 + 1 (rest) + 2 + 2 = 6 beats; the second pass starts 6 beats later.
    ASSERT_EQ(notes.size(), 8u);
    struct Expect {
        float start, beats, velocity;
        // A chord is one note with several frequencies, so C4+E4+G4 counts as 3 tones in a single
        // entry.
        std::size_t tones;
    } expect[] = {{1, 0.5f, 1, 1}, {1.5f, 0.5f, 1, 1}, {3, 2, 0.5f, 3}, {5, 2, 0.5f, 1},
                  {7, 0.5f, 1, 1}, {7.5f, 0.5f, 1, 1}, {9, 2, 0.5f, 3}, {11, 2, 0.5f, 1}};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(notes[i].start, expect[i].start);
        EXPECT_FLOAT_EQ(notes[i].beats, expect[i].beats);
        EXPECT_FLOAT_EQ(notes[i].velocity, expect[i].velocity);
        EXPECT_EQ(notes[i].frequencies.size(), expect[i].tones);
    }
    EXPECT_NEAR(notes[0].frequencies[0], 523.25f, 0.01f);  // C4 moved up an octave
    EXPECT_NEAR(notes[3].frequencies[0], 523.25f, 0.01f);  // a hit sits at C4, moved the same
    // The last note starts at beat 11 and is held 0.9 of its 2 beats, at 0.5 s a
    // beat, then dies away over the default 0.1 s release.
    EXPECT_NEAR(recipe->DurationSeconds(), (11 + 2 * 0.9f) * 0.5f + 0.1f, 1e-4f);
}

TEST(ClipRecipeTest, MalformedRecipesAreRefusedWithAReason) {
    struct Case {
        const char* label;
        const char* json;
        // Only a part of the message, mostly the offending text or field, so that the wording
        // around it can change freely.
        const char* reason;
    } cases[] = {
        {"no name", R"({"voices": [{"notes": "C4"}]})", "name"},
        {"no voices", R"({"name": "a", "voices": []})", "voices"},
        {"bad note", R"({"name": "a", "voices": [{"notes": "C4 H9"}]})", "H9"},
        {"bad length", R"({"name": "a", "voices": [{"notes": "C4/0"}]})", "C4/0"},
        {"loud velocity", R"({"name": "a", "voices": [{"notes": "C4@2"}]})", "C4@2"},
        {"unknown wave", R"({"name": "a", "voices": [{"wave": "organ", "notes": "C4"}]})", "organ"},
        {"out of range", R"({"name": "a", "voices": [{"sustain": 3, "notes": "C4"}]})", "sustain"},
        {"loop without length", R"({"name": "a", "loop": true, "voices": [{"notes": "C4"}]})", "length"},
        {"endless line", R"({"name": "a", "voices": [{"notes": "C4/500 C4/500"}]})", "longer"},
        {"bad group", R"({"name": "a", "group": "voice", "voices": [{"notes": "C4"}]})", "group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Fresh for each case, so a reason left by an earlier one cannot pass for this one.
        std::string error;
        EXPECT_FALSE(ClipRecipe::FromJson(c.json, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(ClipRecipeTest, ListSkipsBadRecipesAndKeepsTheRest) {
    std::vector<std::string> errors;
    auto list = ClipRecipe::ListFromJson(R"({"clips": [
        {"name": "good", "voices": [{"notes": "C4"}]},
        {"name": "bad", "voices": [{"notes": "Q4"}]},
        {"name": "also good", "voices": [{"notes": "E4"}]}]})", &errors);
    ASSERT_EQ(list.size(), 2u);
    // The good recipes keep their order and close up over the skipped one.
    EXPECT_EQ(list[1].name, "also good");
    ASSERT_EQ(errors.size(), 1u);
    // The message names the recipe, so its author can find it in a long list.
    EXPECT_NE(errors[0].find("bad"), std::string::npos);

    errors.clear();
    // Valid JSON of the wrong shape is one error for the whole list, not one for each element.
    EXPECT_TRUE(ClipRecipe::ListFromJson("[1, 2]", &errors).empty());
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace engine

/*
 * Turns JSON text into ClipRecipe objects, and works out note pitches and clip lengths. Both
 * parsing entry points feed ParseRecipe, which checks the clip's own fields and calls ParseVoice
 * for each voice; that in turn has ParseNotes expand the note line into timed frequencies. The
 * parsing helpers report bad input by throwing FormatError, and FromJson and ListFromJson turn
 * that into message text. Each helper is handed a "what" prefix naming the clip and voice, so the
 * name has to be read before anything else. Nothing is kept between calls.
 */
#include "engine/audio/ClipRecipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/OutsideJson.h"

namespace engine {
namespace {

using nlohmann::json;

// Derives from runtime_error, so ParseFloat's handler for logic_error, meant for what std::stof
// throws, lets it pass; the public parsers catch it as std::exception.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Base pitch of a hit ("x"): middle C.
constexpr float kHitFrequency = 261.6256f;
// Limits that keep a typo from asking for hours of sound.
constexpr float kMaxBeats = 512;
constexpr int kMaxRepeats = 64;

// Optional numeric field: a missing key gives fallback unchecked, while a present one must be a
// number within low..high, both ends included. An explicit null counts as present and is refused.
// The contains test must come first, because operator[] on a const json requires the key to exist.
float Number(const json& j, const char* key, float fallback, float low, float high, const std::string& what) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw FormatError(what + ": \"" + key + "\" must be a number");
    float v = j[key].get<float>();
    if (!(v >= low && v <= high)) {
        std::ostringstream msg;
        msg << what << ": \"" << key << "\" must lie in " << low << ".." << high;
        throw FormatError(msg.str());
    }
    return v;
}

// Matches exactly, so "Sine" with a capital is an error rather than a default wave.
Waveform WaveFromName(const std::string& name, const std::string& what) {
    if (name == "sine") return Waveform::Sine;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "square") return Waveform::Square;
    if (name == "saw") return Waveform::Saw;
    if (name == "pulse") return Waveform::Pulse;
    if (name == "noise") return Waveform::Noise;
    throw FormatError(what + ": unknown wave \"" + name + "\"");
}

// The whole text must be one number: std::stof stops at the first character it can't use, so
// "0.5x" gives used = 3 against a size of 4 and is refused. Empty or out-of-range text makes stof
// throw a logic_error, which becomes the same message.
float ParseFloat(const std::string& text, const std::string& what) {
    try {
        std::size_t used = 0;
        float v = std::stof(text, &used);
        if (used != text.size()) throw FormatError(what);
        return v;
    } catch (const std::logic_error&) {
        throw FormatError(what);
    }
}

// The notes of one line, and in *lineBeats its whole length, rests included.
std::vector<RecipeNote> ParseNotes(const std::string& line, float transpose, const std::string& what,
                                   float* lineBeats) {
    std::vector<RecipeNote> notes;
    std::istringstream in(line);
    std::string token;
    // Declared outside the loop so that beats and velocity carry over. "C5/0.5 E5 G5 C6/2" starts
    // its notes at 0, 0.5, 1 and 1.5, and the line is 3.5 beats long.
    float cursor = 0, beats = 1, velocity = 1;
    // Twelve semitones double the frequency: a transpose of 12 gives 2, and 0 gives 1.
    const float shift = std::pow(2.0f, transpose / 12.0f);
    while (in >> token) {
        // A bar mark must stand alone between spaces; "|C4" is one token and fails as a bad note.
        if (token == "|") continue;
        std::string bad = what + ": bad note \"" + token + "\"";
        std::string pitch = token, rest;
        std::size_t cut = token.find_first_of("/@");
        if (cut != std::string::npos) {
            pitch = token.substr(0, cut);
            rest = token.substr(cut);
        }
        // "/beats" then "@velocity", each optional, in that order.
        if (!rest.empty() && rest[0] == '/') {
            std::size_t at = rest.find('@');
            beats = ParseFloat(rest.substr(1, at == std::string::npos ? std::string::npos : at - 1), bad);
            rest = at == std::string::npos ? std::string() : rest.substr(at);
        }
        if (!rest.empty() && rest[0] == '@') {
            velocity = ParseFloat(rest.substr(1), bad);
            rest.clear();
        }
        // The comparisons are negated so that NaN, which std::stof can return for "nan", fails
        // too. Infinite beats pass here but are stopped by the line length check below.
        if (!rest.empty() || !(beats > 0) || !(velocity >= 0 && velocity <= 1)) throw FormatError(bad);
        // A rest adds no note, yet it still moves the cursor, and its beats and velocity carry
        // over.
        if (pitch != "r") {
            RecipeNote note;
            note.start = cursor;
            note.beats = beats;
            note.velocity = velocity;
            std::size_t from = 0;
            // The bound includes pitch.size() so that an empty piece is still looked at and
            // refused: "C4+" fails on its trailing piece, and "/2" can't yield a note without
            // frequencies.
            while (from <= pitch.size()) {
                std::size_t plus = pitch.find('+', from);
                std::string one = pitch.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
                if (one == "x") {
                    note.frequencies.push_back(kHitFrequency * shift);
                } else if (auto f = ClipRecipe::NoteFrequency(one)) {
                    note.frequencies.push_back(*f * shift);
                } else {
                    throw FormatError(bad);
                }
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
            notes.push_back(std::move(note));
        }
        cursor += beats;
        if (cursor > kMaxBeats) throw FormatError(what + ": the line is longer than " + std::to_string(int(kMaxBeats)) + " beats");
    }
    *lineBeats = cursor;
    return notes;
}

RecipeVoice ParseVoice(const json& j, const std::string& what) {
    if (!j.is_object()) throw FormatError(what + " must be an object");
    RecipeVoice v;
    if (j.contains("wave")) {
        if (!j["wave"].is_string()) throw FormatError(what + ": \"wave\" must be a name");
        v.wave = WaveFromName(j["wave"].get<std::string>(), what);
    }
    // Kept off 0 and 1, where a pulse would never change level.
    v.duty = Number(j, "duty", v.duty, 0.01f, 0.99f, what);
    v.gain = Number(j, "gain", v.gain, 0, 4, what);
    v.attack = Number(j, "attack", v.attack, 0, 10, what);
    v.decay = Number(j, "decay", v.decay, 0, 10, what);
    v.sustain = Number(j, "sustain", v.sustain, 0, 1, what);
    v.release = Number(j, "release", v.release, 0, 10, what);
    v.legato = Number(j, "legato", v.legato, 0.05f, 1, what);
    v.slide = Number(j, "slide", v.slide, -48, 48, what);
    v.vibratoRate = Number(j, "vibratoRate", v.vibratoRate, 0, 40, what);
    v.vibratoDepth = Number(j, "vibratoDepth", v.vibratoDepth, 0, 12, what);
    v.detune = Number(j, "detune", v.detune, -100, 100, what);
    v.lowpass = Number(j, "lowpass", v.lowpass, 0, 20000, what);
    v.lowpassEnd = Number(j, "lowpassEnd", v.lowpassEnd, 0, 20000, what);
    v.arpeggio = Number(j, "arpeggio", v.arpeggio, 0, 32, what);
    float transpose = Number(j, "transpose", 0, -48, 48, what);
    float start = Number(j, "start", 0, 0, kMaxBeats, what);
    // The cast drops any fraction, so 2.9 plays the line twice.
    int repeat = static_cast<int>(Number(j, "repeat", 1, 1, kMaxRepeats, what));
    if (!j.contains("notes") || !j["notes"].is_string()) throw FormatError(what + " needs a \"notes\" line");
    float pass = 0;
    std::vector<RecipeNote> once = ParseNotes(j["notes"].get<std::string>(), transpose, what, &pass);
    // Passes are spaced by the full line, trailing rests included: "C4 r" has a pass of 2, so with
    // start 1 and repeat 3 the note falls at 1, 3 and 5. Each note is copied from once, which must
    // stay unshifted for the next pass.
    for (int r = 0; r < repeat; ++r) {
        for (RecipeNote note : once) {
            note.start += start + r * pass;
            v.notes.push_back(std::move(note));
        }
    }
    return v;
}

ClipRecipe ParseRecipe(const json& j) {
    if (!j.is_object()) throw FormatError("a clip must be an object");
    ClipRecipe recipe;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
        throw FormatError("a clip needs a name");
    }
    recipe.name = j["name"].get<std::string>();
    std::string what = "clip \"" + recipe.name + "\"";
    if (j.contains("group")) {
        if (!j["group"].is_string()) throw FormatError(what + ": \"group\" must be \"music\" or \"effects\"");
        recipe.group = j["group"].get<std::string>();
        if (recipe.group != "music" && recipe.group != "effects") throw FormatError(what + ": \"group\" must be \"music\" or \"effects\"");
    }
    // The lower bound also keeps SecondsPerBeat from dividing by zero.
    recipe.tempo = Number(j, "tempo", recipe.tempo, 10, 1000, what);
    recipe.length = Number(j, "length", recipe.length, 0, kMaxBeats, what);
    recipe.level = Number(j, "level", recipe.level, 0.01f, 1, what);
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) throw FormatError(what + ": \"loop\" must be true or false");
        recipe.loop = j["loop"].get<bool>();
    }
    // A loop's duration comes from length alone, so without one it would last zero seconds.
    if (recipe.loop && recipe.length <= 0) throw FormatError(what + ": a looping clip needs a \"length\"");
    if (!j.contains("voices") || !j["voices"].is_array() || j["voices"].empty()) throw FormatError(what + " needs voices");
    for (std::size_t i = 0; i < j["voices"].size(); ++i) {
        recipe.voices.push_back(ParseVoice(j["voices"][i], what + " voice " + std::to_string(i)));
    }
    return recipe;
}

}  // namespace

// A one-shot lasts until the latest release ends, but at least length. Every note is checked,
// since an early long one can outlast the last. At tempo 240, a note at 1.5 lasting 2 beats with
// legato 0.9 and release 0.2 ends at 3.3 * 0.25 + 0.2 = 1.025 s.
float ClipRecipe::DurationSeconds() const {
    const float spb = SecondsPerBeat();
    if (loop) return length * spb;
    float end = length * spb;
    for (const RecipeVoice& v : voices) {
        for (const RecipeNote& n : v.notes) {
            end = std::max(end, (n.start + n.beats * v.legato) * spb + v.release);
        }
    }
    return end;
}

// Reads a letter in either case, any number of accidentals, then a one-digit octave with an
// optional minus. "Bb5" gives 11 - 1 = 10, so MIDI 6 * 12 + 10 = 82 and about 932 Hz. A missing
// octave ("C#") or a second digit ("C10") yields nothing.
std::optional<float> ClipRecipe::NoteFrequency(const std::string& note) {
    if (note.size() < 2) return std::nullopt;
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    // Only later characters are accidentals, so "bb3" is B flat; they add up, making "C##4" the
    // same pitch as D4.
    while (i < note.size() && (note[i] == '#' || note[i] == 'b')) {
        semitone += note[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= note.size()) return std::nullopt;
    int octave = 0;
    bool negative = note[i] == '-';
    if (negative) ++i;
    if (i >= note.size() || i + 1 < note.size() || !std::isdigit(static_cast<unsigned char>(note[i]))) return std::nullopt;
    octave = (note[i] - '0') * (negative ? -1 : 1);
    // MIDI numbering: C4 is 60, A4 (440 Hz) is 69.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

std::optional<ClipRecipe> ClipRecipe::FromJson(const std::string& jsonText, std::string* error) {
    try {
        // Depth is checked on the text before json::parse builds anything from it.
        if (JsonNestingDepth(jsonText, kOutsideJsonMaxDepth) > kOutsideJsonMaxDepth) {
            if (error) *error = TooDeepMessage();
            return std::nullopt;
        }
        return ParseRecipe(json::parse(jsonText));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::vector<ClipRecipe> ClipRecipe::ListFromJson(const std::string& jsonText, std::vector<std::string>* errors) {
    std::vector<ClipRecipe> out;
    json root = ParseOutsideJson(jsonText);
    if (root.is_discarded()) {
        if (errors) errors->push_back("not valid JSON");
        return out;
    }
    if (!root.is_object() || !root.contains("clips") || !root["clips"].is_array()) {
        if (errors) errors->push_back("the file must hold {\"clips\": [...]}");
        return out;
    }
    for (const json& clip : root["clips"]) {
        // Caught per clip, so one bad recipe doesn't lose the others; the good ones keep their
        // file order, and repeated names are not merged.
        try {
            out.push_back(ParseRecipe(clip));
        } catch (const std::exception& e) {
            if (errors) errors->push_back(e.what());
        }
    }
    return out;
}

}  // namespace engine

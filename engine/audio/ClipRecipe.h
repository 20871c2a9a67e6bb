#pragma once
// A small written description of a sound that the synthesiser turns into a
// clip: a tempo, and voices that each play a line of notes with one waveform
// and one envelope. Read from the sound files in assets/Sounds, e.g.
//   { "name": "combine", "tempo": 240, "level": 0.8,
//     "voices": [ { "wave": "triangle", "attack": 0.005, "decay": 0.2,
//                   "sustain": 0.3, "release": 0.2,
//                   "notes": "C5/0.5 E5 G5 C6/2" } ] }
// Notes: space-separated tokens PITCH[/BEATS][@VELOCITY]; PITCH is a note
// ("C4", "F#3", "Bb5"), a chord of notes joined by '+', "r" for a rest or "x"
// for a hit at the voice's base pitch (C4 moved by "transpose"); BEATS and
// VELOCITY carry over to the next token when left out; "|" marks bars and is
// ignored.
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Triangle, Square, Saw, Pulse, Noise };

// One note event of a voice, in beats.
struct RecipeNote {
    float start = 0;     // beats from the clip's start
    float beats = 1;     // how long the key is held
    float velocity = 1;  // 0..1
    std::vector<float> frequencies;  // Hz; several for a chord, one for a note or hit
};

struct RecipeVoice {
    Waveform wave = Waveform::Sine;
    float duty = 0.25f;      // pulse width of Pulse, 0..1
    float gain = 1;          // the voice's share of the mix
    float attack = 0.005f;   // seconds to full level
    float decay = 0.1f;      // seconds from full to sustain level
    float sustain = 0.7f;    // level held while the key is down, 0..1
    float release = 0.1f;    // seconds to silence after the key is let go
    float legato = 0.9f;     // held fraction of each note's length
    float slide = 0;         // semitones the pitch glides over each held note
    float vibratoRate = 0;   // Hz
    float vibratoDepth = 0;  // semitones
    float detune = 0;        // cents of a second, detuned oscillator (0 = none)
    float lowpass = 0;       // Hz of a one-pole low-pass at the note's start (0 = open)
    float lowpassEnd = 0;    // Hz it sweeps to by the end of the held note (0 = no sweep)
    float arpeggio = 0;      // chords are broken into this many notes per beat (0 = struck together)
    std::vector<RecipeNote> notes;
};

class ClipRecipe {
public:
    std::string name;
    std::string group = "effects";  // "music" or "effects"; which mixer group it is made for
    float tempo = 60;   // beats per minute
    float length = 0;   // beats; 0 = until the last note has died away
    bool loop = false;  // made to repeat: tails that pass the end wrap to the start
    float level = 0.8f; // peak level the finished clip is scaled to, 0..1
    std::vector<RecipeVoice> voices;

    float SecondsPerBeat() const { return 60.0f / tempo; }
    // Length of the finished clip in seconds.
    float DurationSeconds() const;

    // Frequency in Hz of a note name like "A4" (440), "C#5", "Eb3"; nothing when malformed.
    static std::optional<float> NoteFrequency(const std::string& note);
    // Parses one recipe object; nothing and *error set when malformed.
    static std::optional<ClipRecipe> FromJson(const std::string& jsonText, std::string* error);
    // Parses a sound file: {"clips": [recipe, ...]}. Malformed recipes are
    // reported in *errors (one line each) and skipped; the rest are returned.
    static std::vector<ClipRecipe> ListFromJson(const std::string& jsonText, std::vector<std::string>* errors);
};

}  // namespace engine

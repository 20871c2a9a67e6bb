#!/usr/bin/env python3
"""Renders the game's scores (compose.py) into the Ogg Vorbis files the game
streams: each score played twice by fluidsynth with a General MIDI
soundfont, the second pass cut out (so the loop's seam sounds as the music
does when it goes round), brought to the music's loudness, and encoded.
The result is the same on every run of the same tools: no chorus (fluidsynth's
only source of chance), a fixed Ogg stream number and no date in the tags.
    render.py ASSETS-MUSIC-FOLDER [--soundcheck PATH] [--soundfont SF2]
Writes NAME.mid and NAME.ogg for every piece and renders.json, which names
the score, soundfont and tools each file was made from (the test suite
checks that every file still matches its score)."""
import argparse
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compose  # noqa: E402

RATE = 44100
# The file's loudness: the game plays music at 0.3 of it, lifted 8 dB in the
# mix (-2.5 dB in all), so -13.5 LUFS in the file is -16 LUFS at full volume.
TARGET_LUFS = -13.5
# Vorbis quality 1 (about 80 kbit/s for stereo music): no artefacts a small
# speaker or a laptop shows, under a megabyte a piece.
QUALITY = "1"
# fluidsynth's level before our own: low enough that no render clips.
SYNTH_GAIN = "0.4"


def Sha(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def Loudness(soundcheck, wav):
    out = subprocess.run([soundcheck, wav], capture_output=True, text=True).stdout
    row = out.splitlines()[1].split()
    return float(row[3]), float(row[2])  # LUFS, dBTP


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("--soundcheck", default=os.path.join(here, "..", "..", "build", "soundcheck"))
    ap.add_argument("--soundfont", default="/usr/share/sounds/sf2/FluidR3_GM.sf2")
    args = ap.parse_args()
    os.makedirs(args.folder, exist_ok=True)
    fluid = subprocess.run(["fluidsynth", "--version"], capture_output=True, text=True).stdout.splitlines()[0]
    vorbis = subprocess.run(["oggenc", "--version"], capture_output=True, text=True).stdout.strip()
    manifest = {"about": "How each Ogg file of this folder was made from its score (tools/musicscore/render.py).",
                "soundfont": os.path.basename(args.soundfont), "soundfontSha256": Sha(args.soundfont),
                "fluidsynth": fluid, "oggenc": vorbis, "quality": QUALITY, "targetLufs": TARGET_LUFS,
                "pieces": {}}
    with tempfile.TemporaryDirectory() as work:
        for make in compose.PIECES:
            piece = make()
            name = piece.name
            mid = os.path.join(args.folder, name + ".mid")
            seconds = piece.write(mid)
            twice = os.path.join(work, name + "-twice.mid")
            piece.write(twice, passes=2)
            raw = os.path.join(work, name + "-raw.wav")
            subprocess.run(["fluidsynth", "-ni", "-q", "-F", raw, "-r", str(RATE), "-g", SYNTH_GAIN,
                            "-o", "synth.chorus.active=0", args.soundfont, twice], check=True)
            frames = round(seconds * RATE)
            cut = os.path.join(work, name + "-cut.wav")
            # A high-pass far below any note takes off the soundfont's offset
            # before the cut, so the seam does not see the filter start.
            subprocess.run(["sox", "-D", raw, cut, "highpass", "12", "trim", f"{frames}s", f"{frames}s"], check=True)
            lufs, peak = Loudness(args.soundcheck, cut)
            # To the loudness asked for, unless a peak would pass -1.5 dBTP
            # (a piece with hard drums then stays a little quieter).
            gain = min(TARGET_LUFS - lufs, -1.5 - peak)
            level = os.path.join(work, name + ".wav")
            subprocess.run(["sox", "-D", cut, level, "gain", f"{gain:.2f}"], check=True)
            lufs, peak = Loudness(args.soundcheck, level)
            ogg = os.path.join(args.folder, name + ".ogg")
            subprocess.run(["oggenc", "-Q", "-q", QUALITY, "--serial", "1", "-t", name,
                            "-c", "LICENSE=CC BY-SA 4.0", "-o", ogg, level], check=True)
            manifest["pieces"][name] = {"scoreSha256": Sha(mid), "oggSha256": Sha(ogg), "frames": frames,
                                        "seconds": round(seconds, 2), "lufs": lufs, "truePeak": peak,
                                        "bytes": os.path.getsize(ogg)}
            print(f"{name}: {seconds:.1f} s, {lufs:.1f} LUFS, {peak:.1f} dBTP, {os.path.getsize(ogg) / 1024:.0f} KiB")
    with open(os.path.join(args.folder, "renders.json"), "w") as f:
        json.dump(manifest, f, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()

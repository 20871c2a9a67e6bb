#!/usr/bin/env python3
"""Checks the music folder against its scores: every score there is what
compose.py writes now, every Ogg file is the one renders.json says was made
from that score, and every piece lasts 90 to 180 s before it goes round.
Exit 1 names what is stale: run render.py again (it needs fluidsynth, the
soundfont fluid-soundfont-gm, sox and vorbis-tools).
    check.py ASSETS-MUSIC-FOLDER"""
import hashlib
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compose  # noqa: E402


def Sha(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    folder = sys.argv[1]
    with open(os.path.join(folder, "renders.json")) as f:
        manifest = json.load(f)
    failures = 0

    def check(what, ok):
        nonlocal failures
        print(("ok   " if ok else "FAIL ") + what)
        failures += 0 if ok else 1

    with tempfile.TemporaryDirectory() as work:
        for make in compose.PIECES:
            piece = make()
            name = piece.name
            fresh = os.path.join(work, name + ".mid")
            seconds = piece.write(fresh)
            mid, ogg = os.path.join(folder, name + ".mid"), os.path.join(folder, name + ".ogg")
            record = manifest["pieces"].get(name, {})
            check(f"{name}: the score is what compose.py writes", os.path.exists(mid) and Sha(mid) == Sha(fresh))
            check(f"{name}: the Ogg file was rendered from this score",
                  os.path.exists(ogg) and record.get("scoreSha256") == Sha(fresh) and record.get("oggSha256") == Sha(ogg))
            check(f"{name}: {seconds:.0f} s before it goes round", 90 <= seconds <= 180)
    print(f"checks failed: {failures}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

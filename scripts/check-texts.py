#!/usr/bin/env python3
"""Fails on a text the player may read that is written in code outside the catalogs.

Every string literal in engine/, game/ and app/ is read. One that holds
Chinese anywhere, or English words that go straight into a label (a text
set, a label made, a status shown) or are chosen against a Chinese one,
must be a catalog id (an argument of Tr, TrC, TrN, N_ or NC_) unless it is
one of the allowed kinds:
  - a log line: a literal that starts with an area tag ("[SaveGame] ") or
    stands in a call of engine::Log, or a message of an error raised (throw),
    which reaches the log;
  - a text of the state dumps, the command line and the scripts (not the player's);
  - an entry of po/untranslated-allowed.json: names and texts allowed by
    file, each with the reason.
Usage: check-texts.py SOURCE_DIR  (exit 1 and a list on any text found)
       check-texts.py --self-test      (the check finds bare texts in a made-up file)
"""
import json
import os
import re
import sys

CJK = re.compile(r"[\u3000-\u303f\u3400-\u9fff\uf900-\ufaff\uff00-\uffef]")
WORDS = re.compile(r"[A-Za-z][a-z']+[ ,.:;!?]+[A-Za-z][a-z']+")
MARKERS = re.compile(r"\b(Tr|TrC|TrN|N_|NC_)\s*\($")
LOG_CALL = re.compile(r"(Log::(Info|Warning|Error)|\bthrow\b|Error\(|Exception\(|std::runtime_error|std::logic_error|std::invalid_argument|std::out_of_range|fprintf|printf|Fail\(|perror|ReturnToMenu\(|error\s*=|\.error\b)")
SINKS = re.compile(r"(AddText\(|SetText\(|SetLabel\(|text\s*=|Label\(|CreateText\(|CreateButton\(|ShowStatus\(|ShowSaveError\(|InformationPanel::Show\(|->Show\(|RibbonTitle\(|Build\()")
TAG = re.compile(r"^\[[A-Za-z][\w ]*\] ?")


def literals(text):
    """(start, end, value) of every string literal, comments skipped."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            if i < 0:
                return
            continue
        if text.startswith("/*", i):
            i = text.find("*/", i)
            if i < 0:
                return
            i += 2
            continue
        if c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c == '"':
            # A raw string R"x(...)x".
            if i > 0 and text[i - 1] == "R":
                close = text.find("(", i)
                delim = ")" + text[i + 1:close] + '"'
                end = text.find(delim, close)
                yield i, end + len(delim), text[close + 1:end]
                i = end + len(delim)
                continue
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            yield i, j + 1, text[i + 1:j]
            i = j + 1
            continue
        i += 1


def call_before(text, start):
    """The name of the call whose argument list the literal at start opens or continues."""
    depth = 0
    i = start - 1
    while i >= 0:
        c = text[i]
        if c == ")":
            depth += 1
        elif c == "(":
            if depth == 0:
                m = re.search(r"([\w:]+)\s*$", text[:i])
                return m.group(1) if m else ""
            depth -= 1
        elif c in ";{}" and depth == 0:
            return ""
        i -= 1
    return ""


def statement_of(text, start):
    a = max(text.rfind(";", 0, start), text.rfind("{", 0, start), text.rfind("}", 0, start))
    return text[a + 1:start]


SELF_TEST = """void F() {
    label->text->text = "Start the game";
    SetLabel(a, english ? "Go on" : "继续");
    SetLabel(b, Tr(language, "Fine here"));
    engine::Log::Info("[X] 已开始。");
    // "注释里的中文"
    std::string key = "musicVolume";
}
"""


def self_test():
    import io
    import tempfile
    from contextlib import redirect_stdout
    with tempfile.TemporaryDirectory() as root:
        for folder in ("po", "engine", "game", "app"):
            os.makedirs(os.path.join(root, folder))
        with open(os.path.join(root, "po", "untranslated-allowed.json"), "w") as f:
            json.dump({"files": [], "texts": []}, f)
        with open(os.path.join(root, "game", "X.cpp"), "w", encoding="utf-8") as f:
            f.write(SELF_TEST)
        out = io.StringIO()
        with redirect_stdout(out):
            status = check(root)
    found = [l for l in out.getvalue().splitlines() if l.startswith("game/")]
    want = ["game/X.cpp:2: Start the game", "game/X.cpp:3: Go on", "game/X.cpp:3: 继续"]
    if status != 1 or found != want:
        print("the check found %s (status %d), not %s" % (found, status, want))
        return 1
    return 0


def main():
    if sys.argv[1] == "--self-test":
        return self_test()
    return check(sys.argv[1])


def check(root):
    with open(os.path.join(root, "po", "untranslated-allowed.json"), encoding="utf-8") as f:
        allowed = json.load(f)
    allowed_files = {e["file"]: e["why"] for e in allowed.get("files", [])}
    allowed_texts = {(e["file"], e["text"]) for e in allowed.get("texts", [])}
    used = set()
    found = []
    for top in ("engine", "game", "app"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root)
                if rel in allowed_files:
                    continue
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for start, end, value in literals(text):
                    chinese = CJK.search(value)
                    if not (chinese or (WORDS.search(value) and SINKS.search(statement_of(text, start)))):
                        continue
                    if call_before(text, start) in ("Tr", "TrC", "TrN", "N_", "TableText"):
                        continue
                    if TAG.match(value) or LOG_CALL.search(statement_of(text, start)):
                        continue
                    if (rel, value) in allowed_texts:
                        used.add((rel, value))
                        continue
                    line = text.count("\n", 0, start) + 1
                    found.append("%s:%d: %s" % (rel, line, value))
    stale = sorted(allowed_texts - used)
    for entry in found:
        print(entry)
    for rel, value in stale:
        print("po/untranslated-allowed.json: %s no longer holds \"%s\"; take it off the list" % (rel, value))
    if found or stale:
        print("%d texts outside the catalogs: write them with Tr (game/settings/Texts.h) or, if the player never "
              "reads them, allow them in po/untranslated-allowed.json" % len(found))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

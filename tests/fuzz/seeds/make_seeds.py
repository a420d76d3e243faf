#!/usr/bin/env python3
"""Writes the fuzz targets' seeds from the project's fixtures, the examples above the answer handlers
and a few hostile answers that once reached undefined behaviour.

Each target's input layout is its own: see the comment at the top of each *Fuzz.cpp. The answers
target's seeds name their handler ("restartProgress\\n{...}"), so they keep reaching it as the table
grows. Every seed directory is written afresh.
Run from anywhere: python3 tests/fuzz/seeds/make_seeds.py
"""
import json
import pathlib
import re
import shutil

here = pathlib.Path(__file__).resolve().parent
root = here.parents[2]
fixture_dirs = [root / "tools/standin-server/fixtures", root / "tests/fixtures"]
answers = {}
for d in fixture_dirs:
    if d.is_dir():
        for f in sorted(d.glob("*.json")):
            answers[f.stem] = f.read_bytes()

sources = sorted((root / "src/client").rglob("*.cpp"))


def function_bodies(text, signature):
    """The bodies (between the outer braces) of the functions whose parameter list matches."""
    for match in re.finditer(r"\b\w+\s*\(([^()]*)\)\s*(?:const\s*)?\{", text):
        if not re.search(signature, match.group(1)):
            continue
        depth, i, quote = 1, match.end(), None
        while i < len(text) and depth:
            c = text[i]
            if quote:
                if c == "\\":
                    i += 1
                elif c == quote:
                    quote = None
            elif text.startswith("//", i):
                i = text.find("\n", i)
                if i < 0:
                    break
            elif c in "\"'":
                quote = c
            elif c == "{":
                depth += 1
            elif c == "}":
                depth -= 1
            i += 1
        yield text[match.end():i]


# Every name added to an answer table: `responses.add("x", …)` or a local helper's `add("x", …)`
# inside a function that takes the table or the answer context (`void registerXxxAnswers(const AnswerContext& answers)`).
handlers = set()
folder_of = {}  # handler name -> the client folder that registers it
for source in sources:
    text = source.read_text(encoding="utf-8")
    if "AnswerTable" not in text and "AnswerContext" not in text:
        continue
    for body in function_bodies(text, r"\b(?:AnswerTable|AnswerContext)\s*&"):
        for name in re.findall(r'\badd\(\s*"([A-Za-z0-9_]+)"', body):
            handlers.add(name)
            folder_of[name] = source.relative_to(root / "src/client").parts[0]
handlers = sorted(handlers)
if not handlers:
    raise SystemExit("no answer handler found in the client's sources")


def frame(body: bytes) -> bytes:
    return b"%06d" % len(body) + body


for target in ("answers", "client", "login", "pushframes", "records", "screens"):
    shutil.rmtree(here / target, ignore_errors=True)


def write(target, name, data: bytes):
    d = here / target
    d.mkdir(exist_ok=True)
    (d / name).write_bytes(data)


def named(handler, payload: bytes) -> bytes:
    return handler.encode() + b"\n" + payload


for stem, body in answers.items():
    write("records", stem, b"\xff" + body)
    write("client", stem, body)
    envelope = json.loads(body)
    if envelope.get("f") == "authorization":
        write("login", stem, body)
        if "userId" in envelope["p"]:
            # The stand-in hands out a fresh session token with every accepted login.
            envelope["p"]["verifyHash"] = "seed-token"
            write("login", stem + "-with-token", json.dumps(envelope).encode())
    if envelope.get("f") in handlers:
        write("answers", stem, named(envelope["f"], json.dumps(envelope["p"]).encode()))
    # Whole frames, cut in 3, 7 and 64 byte chunks.
    write("pushframes", stem, bytes([3, 2, 6, 63]) + frame(b'{"p":0}') + frame(body))

# The one-line example above each handler in the code: {"f":"changeProfile","p":{"email":"a@b.c",…}}
decoder = json.JSONDecoder()
examples = 0
for source in sources:
    for line in source.read_text(encoding="utf-8").splitlines():
        comment = line.strip()
        if not comment.startswith('// {"f":'):
            continue
        try:
            envelope, _ = decoder.raw_decode(comment[3:])
        except ValueError:
            continue  # an example that leaves parts out ({…}) is for people only
        name = envelope.get("f")
        if name in handlers and isinstance(envelope.get("p"), (dict, list)):
            examples += 1
            body = json.dumps(envelope["p"], ensure_ascii=False).encode()
            write("answers", "example-%s-%d" % (name, examples), named(name, body))
            write("client", "example-%s-%d" % (name, examples), json.dumps(envelope, ensure_ascii=False).encode())

# The payload example above a handler's own function: `// {"buildingId":"3","level":2}` (it may run
# on over further comment lines) right above `void buildUpgradeBuildingResponse(`.
for source in sources:
    lines = source.read_text(encoding="utf-8").splitlines()
    for number, line in enumerate(lines):
        match = re.match(r"\s*(?:void|bool)\s+(?:\w+::)?(\w+)\(", line)
        if not match or match.group(1) not in handlers:
            continue
        start = number
        while start > 0 and lines[start - 1].strip().startswith("//"):
            start -= 1
        comment = " ".join(l.strip()[2:].strip() for l in lines[start:number])
        if not comment.startswith(("{", "[")):
            continue
        try:
            payload, _ = decoder.raw_decode(comment)
        except ValueError:
            continue
        if isinstance(payload, (dict, list)) and payload:
            examples += 1
            name = match.group(1)
            body = json.dumps(payload, ensure_ascii=False).encode()
            write("answers", "example-%s-%d" % (name, examples), named(name, body))

# Answers whose numbers once became integers out of range (undefined behaviour): a level, a process
# type, a speed-up payment, a notification's end and a treatment's time of 1e19 s and more.
hostile = [
    ("buildUpgradeBuildingResponse", {"buildingId": "1", "level": 1e19, "userBuildingId": "1", "slotId": "1"}),
    ("restartProgress", {"typeOfProgress": 1e19, "params": {"id": 1, "value": 30}}),
    ("endProgress", {"func": "buildUpgradeBuildingResponse", "params": {}, "acceleratorId": 2,
                     "doAccelerate": 1e19}),
    ("restartProgress", {"typeOfProgress": 14, "params": {"id": 1, "value": 1e19}}),
    ("startTreatResponse", {"units": {}, "id": "31", "unitsCount": 12, "maxValue": 600, "remainingTime": 1e23}),
]
for i, (name, payload) in enumerate(hostile, 1):
    if name not in handlers:
        raise SystemExit("hostile seed for an unregistered handler: " + name)
    body = json.dumps(payload).encode()
    write("answers", "out-of-range-%s-%d" % (name, i), named(name, body))
    queue = {"f": "checkUpdatesQueueOnServerResponse", "p": [{"functionName": name, "data": payload}]}
    write("client", "out-of-range-%s-%d" % (name, i), json.dumps(queue).encode())

write("client", "push-signal", b'{"p":0}')
for name in handlers:
    write("answers", "empty-" + name, named(name, b"{}"))
write("pushframes", "bad-prefix", bytes([0]) + frame(b'{"p":0}') + b"00x012{}")
# The screens target: every answers seed of a folder whose screens draw its answers, behind each
# screen line of that folder ("chatMenu\nallianceChatSendMessageResponse\n[…]"); see ScreensFuzz.cpp.
screens_of = {"alliance": ["allianceMenu", "allianceMenu outsider"], "messenger": ["chatMenu", "mailMenu"],
              "quests": ["questMenu", "ratingsMenu"]}
for seed in sorted((here / "answers").iterdir()):
    name = seed.read_bytes().split(b"\n", 1)[0].decode()
    for screen in screens_of.get(folder_of.get(name), []):
        write("screens", screen.replace(" ", "-") + "-" + seed.name, screen.encode() + b"\n" + seed.read_bytes())

print("%d handlers, %d examples" % (len(handlers), examples))

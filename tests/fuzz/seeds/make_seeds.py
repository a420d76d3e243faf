#!/usr/bin/env python3
"""Writes the fuzz targets' seeds from the project's fixtures and the stand-in server's answers.

Each target's input layout is its own: see the comment at the top of each *Fuzz.cpp.
Run from anywhere: python3 tests/fuzz/seeds/make_seeds.py
"""
import json
import pathlib
import re

here = pathlib.Path(__file__).resolve().parent
root = here.parents[2]
fixture_dirs = [root / "tools/standin-server/fixtures", root / "tests/fixtures"]
answers = {}
for d in fixture_dirs:
    if d.is_dir():
        for f in sorted(d.glob("*.json")):
            answers[f.stem] = f.read_bytes()

handlers = sorted(set(re.findall(rb'responses\.add\("([A-Za-z0-9_]+)"',
                                 b"".join(p.read_bytes() for p in (root / "src/client").rglob("*.cpp")))))
handlers = [h.decode() for h in handlers]


def frame(body: bytes) -> bytes:
    return b"%06d" % len(body) + body


def write(target, name, data: bytes):
    d = here / target
    d.mkdir(exist_ok=True)
    (d / name).write_bytes(data)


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
        write("answers", stem, bytes([handlers.index(envelope["f"])]) + json.dumps(envelope["p"]).encode())
    # Whole frames, cut in 3, 7 and 64 byte chunks.
    write("pushframes", stem, bytes([3, 2, 6, 63]) + frame(b'{"p":0}') + frame(body))

# The one-line example above each handler in the code: {"f":"changeProfile","p":{"email":"a@b.c",…}}
decoder = json.JSONDecoder()
examples = 0
for source in sorted((root / "src/client").rglob("*.cpp")):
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
            write("answers", "example-%s-%d" % (name, examples), bytes([handlers.index(name)]) + body)
            write("client", "example-%s-%d" % (name, examples), json.dumps(envelope, ensure_ascii=False).encode())

write("client", "push-signal", b'{"p":0}')
for i, name in enumerate(handlers):
    write("answers", "empty-" + name, bytes([i]) + b"{}")
write("pushframes", "bad-prefix", bytes([0]) + frame(b'{"p":0}') + b"00x012{}")

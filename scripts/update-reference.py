#!/usr/bin/env python3
"""Writes into docs/*.md what the tool prints now: each ```output block becomes the text output of
`vexlin render ARGUMENTS` (run in docs/), each ```text help block the tool's help. The reference's
tests (tests/docs) hold the blocks to the tool; after a change to an example, a help text or the
text output, run this with the built tool and read the diff before committing it.

    scripts/update-reference.py [build/bin/vexlin]
"""
import os
import re
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
docs = os.path.join(root, "docs")
tool = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build/bin/vexlin"))
environment = dict(os.environ, LC_ALL="C", LANG="C", QT_QPA_PLATFORM="offscreen")


def rendered(arguments):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "out.txt")
        subprocess.run([tool, "render", *arguments, "-o", out], cwd=docs, env=environment, check=True)
        with open(out, encoding="utf-8") as file:
            text = file.read().replace("\f", "(next page)\n")
    lines = [line.rstrip() for line in text.split("\n")]
    while lines and not lines[-1]:
        lines.pop()
    return "\n".join(lines) + "\n"


def help_text(command):
    arguments = [command, "--help"] if command else ["--help"]
    return subprocess.run([tool, *arguments], env=environment, check=True, capture_output=True,
                          text=True).stdout


def update(text):
    def block(match):
        info, body = match.group(1), match.group(2)
        if info.startswith("output "):
            body = rendered(info[len("output "):].split())
        elif info == "text help" or info.startswith("text help "):
            body = help_text(info[len("text help "):].strip() if info != "text help" else "")
        return "```" + info + "\n" + body + "```"
    return re.sub(r"```([^\n]*)\n(.*?)```", block, text, flags=re.S)


for name in sorted(os.listdir(docs)):
    if name.endswith(".md"):
        path = os.path.join(docs, name)
        with open(path, encoding="utf-8") as file:
            text = file.read()
        updated = update(text)
        if updated != text:
            with open(path, "w", encoding="utf-8") as file:
                file.write(updated)
            print("updated docs/" + name)

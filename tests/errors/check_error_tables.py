#!/usr/bin/env python3
"""Every error constant that the product raises has its line in errors/messages.tsv, and every
usage key that it writes into an elaboration has its row in the translator's term table, and
every message id that the driver hands to the translator (a kElaboration... constant, or a number
passed to setErrorInfoWithElaboration or getElaborationText) has its line there too.

Both tables are kept by hand: this check reads the sources (not the tests, stand-ins, fuzz
targets, benchmarks or examples) and names what is missing.
"""
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
SKIP = {"tests", "fuzz", "bench", "examples", "platform", "build", ".git", ".ci", "scripts", "cmake"}
SOURCE = re.compile(r"\.(c|cc|cpp|h|hpp)$")

SITE = re.compile(r"ZUERR_CONSTANT_SITE(?:_IN\s*\(\s*(?:[^(),]|\([^()]*\))+,|\s*\()\s*([^()]+?)\s*\)")
LITERAL_SITE = re.compile(r"ErrorConstantSite\s+\w+\s*\{\s*\{[^{}]*\}\s*,\s*\"([^\"]+)\"", re.S)
# Arguments that name a constant, as opposed to a variable holding a code.
# A parameter that carries a caller's code (errorCodeIfNotFound, ...) is a variable.
CONSTANT = re.compile(r"^(?!errorCode\w)(?:[A-Za-z_]\w*::)*(?:zuapalerr_\w+|k[A-Z]\w*|error[A-Z]\w*|ERR_\w+|[A-Z][A-Z0-9_]{3,})$")
USAGE = re.compile(r"\"((?:impexp_)?k(?:UsageType|Sidl)\w+)\"")
MESSAGE_ID_CONSTANT = re.compile(r"\bkElaboration\w*\s*=\s*(\d+)\s*;")
MESSAGE_ID_CALL = re.compile(r"\b(?:setErrorInfoWithElaboration|getElaborationText)\s*\(([^;{}]*)\)", re.S)


def sources(root):
    for directory, folders, files in os.walk(root):
        folders[:] = sorted(f for f in folders if f not in SKIP and not f.startswith("build"))
        for name in sorted(files):
            if SOURCE.search(name):
                yield os.path.join(directory, name)


def table_constants(root):
    constants = set()
    with open(os.path.join(root, "errors", "messages.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cells = line.rstrip("\n").split("\t")
            if len(cells) > 1:
                constants.update(c.strip() for c in cells[1].split("|"))
    return constants


def table_codes(root):
    codes = set()
    with open(os.path.join(root, "errors", "messages.tsv"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            codes.add(int(line.split("\t")[0].strip(), 0) & 0xFFFFFFFF)
    return codes


def message_ids(text):
    ids = [int(n) for n in MESSAGE_ID_CONSTANT.findall(text)]
    for arguments in MESSAGE_ID_CALL.findall(text):
        ids += [int(n) for n in re.findall(r"\b(3\d{3})\b", arguments)]
    return ids


def term_keys(root):
    keys = set()
    with open(os.path.join(root, "support", "zuxlatorlua", "tables", "terms.txt"), encoding="utf-8") as f:
        for line in f:
            if line and not line[0].isspace() and not line.startswith("#") and line.strip():
                keys.add(line.strip())
    return keys


def main():
    root = os.path.abspath(ROOT)
    constants = table_constants(root)
    keys = term_keys(root)
    codes = table_codes(root)
    missing = []
    for path in sources(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        where = os.path.relpath(path, root)
        raised = [m.group(1) for m in SITE.finditer(text) if CONSTANT.match(m.group(1))]
        raised += [c for c in LITERAL_SITE.findall(text) if re.match(r"^[A-Za-z_][\w:]*$", c)]
        for constant in raised:
            if constant not in constants:
                missing.append("%s: error constant %s has no line in errors/messages.tsv" % (where, constant))
        for message in message_ids(text):
            if message not in codes:
                missing.append("%s: message id %d has no line in errors/messages.tsv" % (where, message))
        for key in USAGE.findall(text):
            if key not in keys:
                missing.append("%s: usage key %s has no row in support/zuxlatorlua/tables/terms.txt" % (where, key))
    for line in sorted(set(missing)):
        print(line)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())

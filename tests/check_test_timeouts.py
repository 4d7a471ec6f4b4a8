#!/usr/bin/env python3
"""Fails when a test of the build tree has no time-out of its own: a hang must fail in
seconds, not at the limit of the machine that runs the suite."""
import json
import subprocess
import sys


def main() -> int:
    ctest, build_dir = sys.argv[1], sys.argv[2]
    listing = subprocess.run([ctest, "--show-only=json-v1", "--test-dir", build_dir],
                             check=True, capture_output=True, text=True).stdout
    missing = []
    for test in json.loads(listing)["tests"]:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        if not properties.get("TIMEOUT"):
            missing.append(test["name"])
    for name in missing:
        print(f"{name}: no TIMEOUT (zu_add_gtest(... TIMEOUT <seconds>) or set_tests_properties)")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())

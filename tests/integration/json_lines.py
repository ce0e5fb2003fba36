#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Reads JSON lines on standard input, each strictly parsed and required to
# be an object, and prints every member as LINE.KEY=VALUE (the value in
# compact JSON), so that a test can look for the members it expects.
import json
import sys


def main():
    for number, line in enumerate(sys.stdin.read().splitlines()):
        value = json.loads(line)
        if not isinstance(value, dict):
            sys.exit("line %d is no JSON object: %s" % (number, line))
        for key, member in value.items():
            print("%d.%s=%s" % (number, key, json.dumps(member, separators=(",", ":"))))


if __name__ == "__main__":
    main()

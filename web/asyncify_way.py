#!/usr/bin/env python3
"""The functions that can be on the stack when the game waits for the page (for its keys, or for
tables its workers build): the names web/asyncify_only.txt must list, read from the module's text.

Link the game with Asyncify on every function and its names kept, turn the module into text, and
compare with the list (from build/web, after a build with the web preset):

  em++ <the link command of CMakeFiles/verschiebepuzzle.dir/link.txt after "--", without
       -sASYNCIFY_ONLY> --profiling-funcs -o /tmp/way/game.js
  wasm-dis /tmp/way/game.wasm -o /tmp/way/game.wat
  python3 web/asyncify_way.py /tmp/way/game.wat web/asyncify_only.txt

A function is on the way when it calls one on the way, directly or, for the game's own code and
std::function, through a pointer of the type of one on the way that the module's table holds; the
C++ library's own calls through pointers (streams, locales) never reach the game's keys.
"""
import re
import sys

OWN = ("puzzle::", "verschiebepuzzle::", "platform::", "keys::", "texts::", "main",
       "std::__2::function<", "std::__2::__function::")
# The imports that wait for the page: for keys, for tables that its workers build, and the pauses
# of a worker's build.
WAITS = {"receiveKeyBytes", "tableSetComing", "pauseTheBuild"}


def readable(name):
    return re.sub(r"\\([0-9a-f]{2})", lambda match: chr(int(match.group(1), 16)), name)


def own(name):
    text = readable(name)
    return text.startswith(OWN) or any(f"<{prefix}" in text or f" {prefix}" in text for prefix in OWN[:5])


def read_module(lines):
    calls, pointer_calls, types, table = {}, {}, {}, set()
    current = None
    for line in lines:
        function = re.match(r"^ \(func \$(\S+)(.*)$", line)
        if function:
            current = function.group(1)
            params = re.findall(r"\(param \$\S+ (\w+)\)", function.group(2))
            result = re.findall(r"\(result (\w+)\)", function.group(2))
            types[current] = "_".join(params or ["none"]) + "_=>_" + ("_".join(result) or "none")
            calls[current], pointer_calls[current] = set(), set()
        elif line.startswith(" (elem"):
            table.update(re.findall(r"\$(\S+)", line))
            current = None
        elif current:
            calls[current].update(re.findall(r"\(call \$([^\s)]+)", line))  # names escape their own parentheses
            pointer_calls[current].update(re.findall(r"\(call_indirect \(type \$(\S+)\)", line))
    return calls, pointer_calls, types, table


def on_the_way(calls, pointer_calls, types, table):
    way = set(WAITS)
    while True:
        pointer_types = {types[name] for name in way if name in table and name in types}
        more = {name for name in calls if name not in way and
                (calls[name] & way or (own(name) and pointer_calls[name] & pointer_types))}
        if not more:
            return {readable(name) for name in way - WAITS}
        way |= more


def main():
    with open(sys.argv[1]) as module:
        way = on_the_way(*read_module(module.read().split("\n")))
    with open(sys.argv[2]) as listed_file:
        listed = {line.strip() for line in listed_file if line.strip()}
    for what, names in (("on the way, not listed", way - listed), ("listed, not on the way", listed - way)):
        print(f"{what}:")
        for name in sorted(names):
            print(f"  {name}")
    return 1 if way != listed else 0


if __name__ == "__main__":
    sys.exit(main())

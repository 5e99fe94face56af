#!/usr/bin/env python3
"""Plays the Windows build under wine on a pseudo-terminal, through tmux, and checks the screen.

Usage: wine_play.py EXE WORKDIR

WINEPREFIX must name a prepared prefix. wine, fed by the terminal, turns the cursor keys' escape
sequences into console key events; the screen is compared as tmux renders it, since wine wraps its
output in cursor show and hide sequences. Every game runs as `timeout --foreground 60 wine EXE`
in a tmux pane of its own; a game still running at the end is ended by the pane's process id.
"""

import collections
import os
import signal
import subprocess
import sys
import time

GAME_TIMEOUT_S = 60
SCREEN_WAIT_S = 30

# The start screen that the game's own tests compare with (seed 1), up to its board, which here
# depends on the clock.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "start_screen_seed_1.txt"),
          encoding="ascii") as fixture:
    BEFORE_START_BOARD = fixture.read().split("\n")[:-5]
TITLE_AND_GOAL = [line.rstrip() for line in BEFORE_START_BOARD]  # as tmux shows it: no trailing spaces
GOAL = "abcdefgh "

# How each key moves the blank (row, column), and when it is refused: the key names the way the
# tile travels, so the blank goes the other way.
SLIDES = {"Up": (1, 0), "Down": (-1, 0), "Left": (0, 1), "Right": (0, -1)}


class Failure(Exception):
    pass


class Tmux:
    def __init__(self, workdir):
        self.socket = os.path.join(workdir, "tmux.sock")
        self.config = os.path.join(workdir, "tmux.conf")
        with open(self.config, "w") as config:
            # The pane stays after the game ends, so that its exit status can be read.
            config.write('set -g remain-on-exit on\nset -g remain-on-exit-format ""\nset -g history-limit 10000\n')
        self.panes = []

    def run(self, *args, check=True):
        result = subprocess.run(["tmux", "-S", self.socket, "-f", self.config, *args],
                                capture_output=True, text=True, timeout=20)
        if check and result.returncode != 0:
            raise Failure(f"tmux {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout

    def start(self, name, command):
        self.run("new-session", "-d", "-s", name, "-x", "80", "-y", "50", "--", *command)
        self.panes.append((name, int(self.query(name, "#{pane_pid}"))))

    def query(self, name, fmt):
        return self.run("display-message", "-p", "-t", name, fmt).strip()

    def screen(self, name):
        """The whole transcript, history included, trailing empty lines dropped."""
        lines = self.run("capture-pane", "-p", "-S", "-", "-E", "-", "-t", name).split("\n")
        while lines and not lines[-1].strip():
            lines.pop()
        return [line.rstrip() for line in lines]

    def keys(self, name, *keys):
        for key in keys:
            self.run("send-keys", "-t", name, key)

    def exit_status(self, name):
        if self.query(name, "#{pane_dead}") != "1":
            return None
        return int(self.query(name, "#{pane_dead_status}"))

    def end_everything(self):
        for name, pid in self.panes:
            try:
                if self.exit_status(name) is None:
                    os.kill(pid, signal.SIGTERM)  # timeout hands it on to wine's process
            except (Failure, ProcessLookupError):
                pass
        self.run("kill-server", check=False)


def wait_for(what, predicate, seconds=SCREEN_WAIT_S):
    deadline = time.monotonic() + seconds
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.1)


def board_from(lines):
    """The nine cells of a three-line board picture; the blank's trailing spaces are trimmed."""
    cells = ""
    for line in lines:
        padded = line.ljust(6)
        if len(padded) != 6 or any(padded[i] != " " for i in (0, 2, 4)):
            raise Failure(f"not a board line: {line!r}")
        cells += padded[1] + padded[3] + padded[5]
    if sorted(cells) != sorted(GOAL):
        raise Failure(f"not a board: {lines!r}")
    return cells


def picture(board):
    return [(" " + " ".join(board[row * 3:row * 3 + 3])).rstrip() for row in range(3)]


def slide(board, key):
    """The board after the key, or None when the key's slide is refused."""
    blank = board.index(" ")
    row, col = divmod(blank, 3)
    d_row, d_col = SLIDES[key]
    if not (0 <= row + d_row <= 2 and 0 <= col + d_col <= 2):
        return None
    other = (row + d_row) * 3 + col + d_col
    cells = list(board)
    cells[blank], cells[other] = cells[other], cells[blank]
    return "".join(cells)


def solution(board):
    """The shortest list of keys that leads to the goal (breadth-first over all positions)."""
    previous = {board: None}
    queue = collections.deque([board])
    while queue:
        current = queue.popleft()
        if current == GOAL:
            keys = []
            while previous[current] is not None:
                current, key = previous[current]
                keys.append(key)
            return keys[::-1]
        for key in SLIDES:
            following = slide(current, key)
            if following is not None and following not in previous:
                previous[following] = (current, key)
                queue.append(following)
    raise Failure(f"no solution for {board!r}")


def wait_for_wine_to_end():
    """Waits until every wine process of the prefix and its server have ended.

    When the last program on wine's desktop ends, wine closes the desktop a moment later; a game
    started in that moment gets a console that receives no keys. Each game therefore starts with
    the prefix at rest, as after a fresh login.
    """
    subprocess.run(["timeout", "60", "wineserver", "-w"], check=False)


def start_game(tmux, name, exe, redirect=""):
    wait_for_wine_to_end()
    shell = f"exec timeout --foreground {GAME_TIMEOUT_S} wine '{exe}'{redirect}"
    tmux.start(name, ["sh", "-c", shell] if redirect else ["timeout", "--foreground", str(GAME_TIMEOUT_S), "wine", exe])


def start_board(tmux, name):
    """Waits for the start picture, checks everything above it, and returns the start board."""
    def complete():
        lines = tmux.screen(name)
        return lines if len(lines) >= len(TITLE_AND_GOAL) + 3 else None
    lines = wait_for("the start picture", complete)
    if lines[:len(TITLE_AND_GOAL)] != TITLE_AND_GOAL:
        raise Failure("start screen differs:\n" + "\n".join(lines))
    return board_from(lines[len(TITLE_AND_GOAL):len(TITLE_AND_GOAL) + 3])


def without_trailing_empty_lines(lines):
    lines = list(lines)
    while lines and not lines[-1]:
        lines.pop()
    return lines


def expect_screen(tmux, name, expected, what):
    expected = without_trailing_empty_lines(expected)
    try:
        wait_for(what, lambda: tmux.screen(name) == expected, seconds=10)
    except Failure:
        raise Failure(f"{what}: screen differs; expected:\n" + "\n".join(expected) +
                      "\n--- got:\n" + "\n".join(tmux.screen(name))) from None


def expect_exit(tmux, name, status, what):
    wait_for(f"the game to end ({what})", lambda: tmux.exit_status(name) is not None)
    got = tmux.exit_status(name)
    if got != status:
        raise Failure(f"{what}: exit status {got}, expected {status}")


def made_slide_to_an_edge(board):
    """A key whose slide is made and leaves the blank off the centre, where every slide is made,
    and not on the goal, after which the game writes its success and pauses."""
    for key in SLIDES:
        following = slide(board, key)
        if following is not None and following.index(" ") != 4 and following != GOAL:
            return key, following
    raise Failure(f"no slide for {board!r}")


def refused_slide(board):
    return next(key for key in SLIDES if slide(board, key) is None)


def play_slides_and_esc(tmux, exe):
    name = "slides"
    start_game(tmux, name, exe)
    board = start_board(tmux, name)
    expected = TITLE_AND_GOAL + picture(board) + [""]
    print(f"start board {board!r}")

    key, board = made_slide_to_an_edge(board)
    tmux.keys(name, key)
    expected += picture(board) + [""]
    expect_screen(tmux, name, expected, f"made slide {key} and its echo")
    print(f"made slide {key}: echoed")

    # Neither a refused slide nor the ignored keys write anything: the next made slide's echo
    # follows the last one directly. That slide is made with Shift, which slides as well.
    refused = refused_slide(board)
    ignored = ["a", "C-Up", "M-Up", "C-Left", "M-Right", "F1", "F11", "Enter", "Tab"]
    tmux.keys(name, refused, *ignored)
    key, after = made_slide_to_an_edge(board)
    tmux.keys(name, "S-" + key)
    expected += picture(after) + [""]
    expect_screen(tmux, name, expected, f"refused slide {refused} and ignored keys, then slide Shift+{key}")
    print(f"refused slide {refused} and ignored keys {ignored}: nothing written; Shift+{key}: echoed")

    tmux.keys(name, "Escape")
    expect_exit(tmux, name, 0, "Esc")
    if tmux.screen(name) != without_trailing_empty_lines(expected):
        raise Failure("Esc wrote something:\n" + "\n".join(tmux.screen(name)))
    print("Esc: status 0, nothing written")


def play_to_the_goal(tmux, exe):
    name = "solve"
    start_game(tmux, name, exe)
    board = start_board(tmux, name)
    keys = solution(board)
    expected = TITLE_AND_GOAL + picture(board) + [""]
    for key in keys:
        board = slide(board, key)
        expected += picture(board) + [""]
    expected += [f"Gratulation! Sie haben das Ziel in {len(keys)} Schritten erreicht.", ""]
    # When the scramble left the goal, any key but a made slide ends play.
    tmux.keys(name, *(keys or [refused_slide(board)]))

    # The command interpreter's pause writes its own prompt and waits for one key.
    def paused():
        lines = tmux.screen(name)
        return lines if len(lines) > len(expected) and lines[:len(expected)] == expected else None
    try:
        lines = wait_for("the success message and the pause prompt", paused)
    except Failure:
        raise Failure("success differs; expected:\n" + "\n".join(expected) + "\n--- got:\n" +
                      "\n".join(tmux.screen(name))) from None
    prompt = lines[len(expected):]
    time.sleep(1)
    if tmux.exit_status(name) is not None:
        raise Failure("the game ended without waiting for the pause's key")
    print(f"solved in {len(keys)} slides; pause prompt {prompt!r}")
    tmux.keys(name, "Space")
    expect_exit(tmux, name, 0, "the key after the pause")
    print("key after the pause: status 0")


def check_line_ends(tmux, exe, workdir):
    name = "lineends"
    output = os.path.join(workdir, "stdout.bin")
    start_game(tmux, name, exe, redirect=f" > '{output}'")
    wait_for("the start picture in the file", lambda: os.path.exists(output) and b"Anfang" in open(output, "rb").read())
    time.sleep(0.5)
    tmux.keys(name, "Escape")
    expect_exit(tmux, name, 0, "Esc with output to a file")
    data = open(output, "rb").read()
    if not data.startswith(b"Buchstaben-Verschiebepuzzle\r\n\r\nVerschieben"):
        raise Failure(f"output starts {data[:40]!r}")
    if data.count(b"\n") != data.count(b"\r\n") or data.count(b"\r") != data.count(b"\r\n"):
        raise Failure(f"a line end is not CR LF: {data!r}")
    line_ends = data.count(b"\r\n")
    print(f"standard output: {line_ends} line ends, all CR LF")


def check_no_console(exe, workdir):
    """Without a terminal wine gives the game no console: it must say so and end with status 2."""
    wait_for_wine_to_end()
    err = os.path.join(workdir, "stderr.txt")
    with open(os.devnull, "rb") as devnull, open(err, "wb") as err_file:
        result = subprocess.run(["timeout", "30", "wine", exe], stdin=devnull, stdout=subprocess.PIPE,
                                stderr=err_file)
    message = open(err, "rb").read()
    expected = b"verschiebepuzzle: Kein Terminal, von dem das Spiel Tasten lesen kann.\r\n"
    if result.returncode != 2 or result.stdout or message != expected:
        raise Failure(f"without a console: status {result.returncode}, stdout {result.stdout!r}, "
                      f"stderr {message!r}")
    print("no console: status 2, the message on standard error, nothing on standard output")


def main():
    exe, workdir = os.path.abspath(sys.argv[1]), sys.argv[2]
    # Cut short by the caller's timeout, it still ends its games and its tmux server.
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(1))
    tmux = Tmux(workdir)
    try:
        play_slides_and_esc(tmux, exe)
        play_to_the_goal(tmux, exe)
        check_line_ends(tmux, exe, workdir)
        check_no_console(exe, workdir)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        tmux.end_everything()
    return 0


if __name__ == "__main__":
    sys.exit(main())

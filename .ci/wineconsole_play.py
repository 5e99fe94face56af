#!/usr/bin/env python3
"""Plays the Windows build in wine's graphical console window under Xvfb, with real X key events.

Usage: wineconsole_play.py EXE WORKDIR

WINEPREFIX must name a prepared prefix. The display is the run's own: Xvfb picks a free one and
names it (-displayfd). Each game runs as `wine wineconsole cmd /c BATCHFILE` in a session of its
own with standard input from /dev/null; the batch file sends the game's standard output to a file
and its exit status to another, so that the exact bytes can be compared. Keys go to the console's
window by X key code (a keysym such as KP_8 would make xdotool switch Num Lock by itself).
Every process is bounded by `timeout` and ended by its own id.
"""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_play import BEFORE_START_BOARD, GOAL, Failure, slide, solution, wait_for, wait_for_wine_to_end  # noqa: E402

GAME_TIMEOUT_S = 120
OUTPUT_WAIT_S = 10

# X key codes of the evdev keymap that Xvfb uses.
SHIFT, CTRL, ALT, NUM_LOCK = "50", "37", "64", "77"
BLOCK_ARROW = {"Up": "111", "Down": "116", "Left": "113", "Right": "114"}
KEYPAD_ARROW = {"Up": "80", "Down": "88", "Left": "83", "Right": "85"}
KEYPAD_5 = "84"
BLOCK_EDITING = ["110", "115", "118", "119", "112", "117"]  # Home End Ins Del PgUp PgDn
KEYPAD_EDITING = ["79", "87", "90", "91", "81", "89"]  # the same keys on the keypad
FUNCTION_KEYS = [str(code) for code in range(67, 77)] + ["95", "96"]  # F1..F10, F11, F12
RETURN, KEYPAD_ENTER, TAB, SPACE = "36", "104", "23", "65"
LETTER = {"a": "38", "c": "54", "k": "45", "o": "32", "x": "53"}


def key(code):
    return ["key", code]


def with_modifier(modifier, code):
    return ["keydown", modifier, "key", code, "keyup", modifier]


# The keys that slide, in every direction.
SLIDING_KEYS = [
    ("the cursor block's arrows", lambda direction: key(BLOCK_ARROW[direction])),
    ("Shift with the cursor block's arrows", lambda direction: with_modifier(SHIFT, BLOCK_ARROW[direction])),
]

# Keys the game ignores: each row writes nothing, and a slide right after it is made as usual.
IGNORED_KEYS = [
    ("the keypad's arrows, Num Lock off", [key(code) for code in KEYPAD_ARROW.values()]),
    ("Shift with the keypad's arrows, Num Lock off", [with_modifier(SHIFT, code) for code in KEYPAD_ARROW.values()]),
    ("keypad 5, Num Lock off", [key(KEYPAD_5)]),
    ("the keypad's digits, Num Lock on",
     [key(NUM_LOCK)] + [key(code) for code in [*KEYPAD_ARROW.values(), KEYPAD_5]] + [key(NUM_LOCK)]),
    ("Ctrl with the arrows", [with_modifier(CTRL, code) for code in BLOCK_ARROW.values()]),
    ("Alt with the arrows", [with_modifier(ALT, code) for code in BLOCK_ARROW.values()]),
    ("F1 to F12", [key(code) for code in FUNCTION_KEYS]),
    ("Home, End, Ins, Del, PgUp, PgDn on the cursor block", [key(code) for code in BLOCK_EDITING]),
    ("Home, End, Ins, Del, PgUp, PgDn on the keypad, Num Lock off", [key(code) for code in KEYPAD_EDITING]),
    ("letters", [key(LETTER["a"]), with_modifier(SHIFT, LETTER["x"])]),
    ("Alt with a letter", [with_modifier(ALT, LETTER["x"])]),
    ("Enter and keypad Enter", [key(RETURN), key(KEYPAD_ENTER)]),
    ("Tab", [key(TAB)]),
    ("Ctrl+C", [with_modifier(CTRL, LETTER["c"])]),
]

START_TEXT = "".join(line + "\r\n" for line in BEFORE_START_BOARD).encode("ascii")


def picture(board):
    """The board as the game writes it, with the empty line after it."""
    rows = ["".join(" " + cell for cell in board[row * 3:row * 3 + 3]) for row in range(3)]
    return "".join(row + "\r\n" for row in rows).encode() + b"\r\n"


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Display:
    """An Xvfb server of the run's own, on the first free display it finds."""

    def __init__(self, workdir):
        read_end, write_end = os.pipe()
        with open(os.path.join(workdir, "xvfb.log"), "wb") as log:
            self.server = subprocess.Popen(
                ["timeout", "600", "Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                 "-screen", "0", "1024x768x24"], pass_fds=(write_end,), stdout=log, stderr=log)
        os.close(write_end)
        with os.fdopen(read_end) as names:
            number = names.readline().strip()
        if not number:
            self.end()
            raise Failure("Xvfb named no display")
        self.name = ":" + number

    def xdotool(self, *args):
        result = subprocess.run(["timeout", "10", "xdotool", *args], capture_output=True, text=True,
                                env=dict(os.environ, DISPLAY=self.name))
        return result.stdout if result.returncode == 0 else None

    def end(self):
        if self.server.poll() is None:
            self.server.terminate()  # timeout hands it on to Xvfb
        self.server.wait(timeout=20)


class Game:
    """One game in a console window of its own, started from a batch file."""

    def __init__(self, display, exe, workdir, name, then_read_a_line=False):
        self.display = display
        self.output = os.path.join(workdir, name + "-stdout.bin")
        self.status_file = os.path.join(workdir, name + "-status.txt")
        self.typed_file = os.path.join(workdir, name + "-typed.txt")
        for stale in (self.output, self.status_file, self.typed_file):
            if os.path.exists(stale):
                os.remove(stale)
        lines = ["@echo off",
                 f'"{windows_path(exe)}" > "{windows_path(self.output)}"',
                 f'> "{windows_path(self.status_file)}" echo %errorlevel%']
        if then_read_a_line:
            lines += ["set /p typed=", f'> "{windows_path(self.typed_file)}" echo [%typed%]']
        batch = os.path.join(workdir, name + ".bat")
        with open(batch, "wb") as file:
            file.write("".join(line + "\r\n" for line in lines).encode())
        wait_for_wine_to_end()
        with open(os.devnull, "rb") as devnull, open(os.path.join(workdir, name + "-wine.log"), "wb") as log:
            self.process = subprocess.Popen(
                ["timeout", str(GAME_TIMEOUT_S), "wine", "wineconsole", "cmd", "/c", windows_path(batch)],
                stdin=devnull, stdout=log, stderr=log, start_new_session=True,
                env=dict(os.environ, DISPLAY=display.name))

    def focus_window(self):
        window = wait_for("the console window", lambda: self.display.xdotool(
            "search", "--onlyvisible", "--name", r"cmd\.exe"))
        if self.display.xdotool("windowfocus", "--sync", window.split()[0]) is None:
            raise Failure("the console window takes no focus")

    def press(self, *commands):
        for command in commands:
            if self.display.xdotool(*command) is None:
                raise Failure(f"xdotool {' '.join(command)} failed")

    def written(self):
        try:
            with open(self.output, "rb") as file:
                return file.read()
        except FileNotFoundError:
            return b""

    def expect_written(self, expected, what):
        """Waits until exactly the expected bytes are written; anything else fails at once."""
        deadline = time.monotonic() + OUTPUT_WAIT_S
        while True:
            data = self.written()
            if data == expected:
                return
            if not expected.startswith(data) or time.monotonic() > deadline:
                raise Failure(f"{what}: written differs\nexpected: {expected[-200:]!r}\n     got: {data[-200:]!r}")
            time.sleep(0.05)

    def start_board(self):
        def start_picture():
            data = self.written()
            return data if data.startswith(START_TEXT) and data.endswith(b"\r\n\r\n") and \
                len(data) >= len(START_TEXT) + 26 else None
        data = wait_for("the start picture", start_picture)
        if len(data) != len(START_TEXT) + 26:
            raise Failure(f"start differs: {data!r}")
        board = data[len(START_TEXT):-2].decode().replace("\r\n", "")[1::2]
        if sorted(board) != sorted(GOAL) or picture(board) != data[len(START_TEXT):]:
            raise Failure(f"not a start picture: {data[len(START_TEXT):]!r}")
        return board

    def status(self):
        try:
            with open(self.status_file, "rb") as file:
                data = file.read()
        except FileNotFoundError:
            return None
        return data if data.endswith(b"\r\n") else None

    def expect_status(self, status, what):
        got = wait_for(f"the exit status ({what})", self.status)
        if got != f"{status}\r\n".encode():
            raise Failure(f"{what}: exit status {got!r}, expected {status}")

    def end(self):
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.terminate()  # timeout hands it on to wine
            self.process.wait(timeout=30)


def made_slide(board):
    """A block arrow whose slide is made, and the board after it."""
    for direction in BLOCK_ARROW:
        following = slide(board, direction)
        if following is not None:
            return direction, following
    raise Failure(f"no slide for {board!r}")


# The slides of the keys' checks stay near the start board; from one this near the goal they could
# reach it, and the game would write its success instead of the board expected. The scramble's 90
# random slides end that near about once in nine games: such a game is traded for another.
FEWEST_SLIDES_TO_THE_GOAL = 8


def game_far_from_the_goal(display, exe, workdir, name, **settings):
    """A game in its window, focused, and its start board, at least FEWEST_SLIDES_TO_THE_GOAL away."""
    for _ in range(20):
        game = Game(display, exe, workdir, name, **settings)
        try:
            game.focus_window()
            board = game.start_board()
        except BaseException:
            game.end()
            raise
        if len(solution(board)) >= FEWEST_SLIDES_TO_THE_GOAL:
            return game, board
        print(f"start board {board!r} near the goal: another game")
        # Ended as a player ends it, so that nothing of it goes on reading the console.
        try:
            game.press(["key", "Escape"])
            game.expect_status(0, "Esc on a start board near the goal")
            if settings.get("then_read_a_line"):
                game.press(key(RETURN))
        finally:
            game.end()
    raise Failure("twenty start boards near the goal")


def play_keys_and_esc(display, exe, workdir):
    game, board = game_far_from_the_goal(display, exe, workdir, "keys", then_read_a_line=True)
    try:
        expected = game.written()
        print(f"start board {board!r}")

        for name, key_for in SLIDING_KEYS:
            made, refused = [], []
            for direction in BLOCK_ARROW:
                game.press(key_for(direction))
                following = slide(board, direction)
                if following is None:
                    refused.append(direction)
                else:
                    made.append(direction)
                    board = following
                    expected += picture(board)
                game.expect_written(expected, f"{name}: {direction}")
            # One refused slide for certain; its output would come before the next slide's echo.
            if board.index(" ") == 4:
                direction, board = made_slide(board)
                game.press(key(BLOCK_ARROW[direction]))
                expected += picture(board)
            refused.append(next(direction for direction in BLOCK_ARROW if slide(board, direction) is None))
            game.press(key_for(refused[-1]))
            direction, board = made_slide(board)
            game.press(key(BLOCK_ARROW[direction]))
            expected += picture(board)
            game.expect_written(expected, f"{name}: refused {refused[-1]}, then {direction}")
            print(f"{name}: made {made}, refused {refused} wrote nothing")

        for name, presses in IGNORED_KEYS:
            game.press(*presses)
            direction, board = made_slide(board)
            game.press(key(BLOCK_ARROW[direction]))
            expected += picture(board)
            game.expect_written(expected, f"{name}, then {direction}")
            print(f"{name}: nothing written, then {direction} slid")

        game.press(["key", "Escape"])
        game.expect_status(0, "Esc")
        game.expect_written(expected, "after Esc")
        print("Esc: status 0, nothing more written")
        check_line_ends(expected)

        # The console's line input and echo are back: cmd reads a whole typed line.
        game.press(key(LETTER["o"]), key(LETTER["k"]), key(RETURN))
        typed = wait_for("the typed line", lambda: os.path.exists(game.typed_file) and open(game.typed_file, "rb").read())
        if typed != b"[ok]\r\n":
            raise Failure(f"the console read {typed!r} after the game")
        print("after the game the console reads a typed line")
    finally:
        game.end()


def play_to_the_goal(display, exe, workdir):
    game = Game(display, exe, workdir, "solve")
    try:
        game.focus_window()
        board = game.start_board()
        keys = solution(board)
        expected = game.written()
        for direction in keys:
            board = slide(board, direction)
            expected += picture(board)
        expected += f"Gratulation! Sie haben das Ziel in {len(keys)} Schritten erreicht.\r\n\r\n".encode()
        # When the scramble left the goal, any key but a made slide ends play.
        game.press(*([key(BLOCK_ARROW[direction]) for direction in keys] or [key(TAB)]))

        def paused():
            data = game.written()
            if not (expected.startswith(data) or data.startswith(expected)):
                raise Failure(f"solve: written differs\nexpected: {expected[-200:]!r}\n     got: {data[-200:]!r}")
            return data[len(expected):] if len(data) > len(expected) else None
        prompt = wait_for("the interpreter's pause prompt", paused)
        time.sleep(1)
        if game.status() is not None:
            raise Failure("the game ended without waiting for the pause's key")
        print(f"solved in {len(keys)} slides; pause prompt {prompt!r}")
        game.press(key(SPACE))
        game.expect_status(0, "the key after the pause")
        check_line_ends(game.written())
        print("one key after the pause: status 0")
    finally:
        game.end()


def check_line_ends(data):
    if data.count(b"\n") != data.count(b"\r\n") or data.count(b"\r") != data.count(b"\r\n"):
        raise Failure(f"a line end is not CR LF: {data!r}")
    line_ends = data.count(b"\r\n")
    print(f"standard output: {line_ends} line ends, all CR LF")


def main():
    exe, workdir = os.path.abspath(sys.argv[1]), sys.argv[2]
    # Cut short by the caller's timeout, it still ends its games and its display.
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(1))
    started = time.monotonic()
    display = None
    try:
        display = Display(workdir)
        play_keys_and_esc(display, exe, workdir)
        play_to_the_goal(display, exe, workdir)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        if display is not None:
            display.end()
    print(f"wine's console window: every case passed in {time.monotonic() - started:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""What the screen reader Orca says on the page: the start screen and the board after one slide.

Starts a display of its own (Xvfb), a D-Bus session, the accessibility bus (at-spi), Orca without a
speech server, and Chromium with its accessibility tree on the bus; opens the page with game 1,
waits for Orca to say the start screen, sends one arrow key and waits for Orca to say the new
board. Orca speaks nothing aloud: it writes what it would say into its debug log, which this
script reads as it grows, with a deadline, never a fixed wait. Every process it starts, and every
one that they start in turn, ends by its id when it is done.

    python3 web/tests/orca_check.py build/web/verschiebepuzzle.html
"""
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

kDeadlineSeconds = 60
kRoot = Path(__file__).resolve().parents[2]

# Orca's settings of its own: its debug log written line by line (otherwise Python holds the last
# lines back until 8 KiB have gathered), and no speech server, so that speech-dispatcher neither
# starts nor speaks. Orca still writes each text it would speak into the log as SPEECH OUTPUT.
kOrcaCustomizations = """\
import orca.debug
import orca.settings

if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
orca.settings.speechServerFactory = None
orca.settings.speechFactoryModules = []
# The arrow keys to the page, not to Orca's caret in the document. In browse mode Orca keeps them;
# whether it starts in that mode depends on where the focus lands first, and it did in about half
# of the runs. A player presses Orca+A for focus mode, as on any page that takes the arrow keys.
orca.settings.caretNavigationEnabled = False
"""


class CheckFailed(Exception):
    pass


def board_in_words(board):
    """The board as the page's live region says it: Zeile 1: g, c, d. Zeile 2: ..."""
    rows = []
    for row in range(3):
        cells = ["Leerstelle" if cell == " " else cell for cell in board[row * 3:row * 3 + 3]]
        rows.append(f"Zeile {row + 1}: {', '.join(cells)}.")
    return " ".join(rows)


def seed_board():
    """The start board of game 1, from the start screen the game's own tests compare with."""
    lines = (kRoot / "tests" / "start_screen_seed_1.txt").read_text(encoding="utf-8").split("\n")
    return "".join(line[1] + line[3] + line[5] for line in lines[-5:-2])


def slid_down(board):
    """The board after the arrow down: the letter above the gap moves down into it."""
    blank = board.index(" ")
    if blank < 3:
        raise CheckFailed(f"nothing above the gap of {board!r} to slide down")
    cells = list(board)
    cells[blank], cells[blank - 3] = cells[blank - 3], cells[blank]
    return "".join(cells)


class Processes:
    """The processes this script started, ended by their ids in the reverse order of their start.
    The script is the subreaper of everything below it: a process whose parent ended (a service
    that D-Bus started, Chromium's crash handler) becomes its child, and ends by its id too."""

    def __init__(self):
        self.started = []
        PR_SET_CHILD_SUBREAPER = 36
        if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
            raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")

    def start(self, name, command, log, **options):
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                   **options)
        self.started.append((name, process))
        return process

    @staticmethod
    def children():
        """The ids and names of this script's children, from /proc."""
        found = []
        for entry in Path("/proc").iterdir():
            if not entry.name.isdigit():
                continue
            try:
                stat = (entry / "stat").read_text()
            except OSError:
                continue
            name = stat[stat.index("(") + 1:stat.rindex(")")]
            parent = int(stat[stat.rindex(")") + 2:].split()[1])
            if parent == os.getpid():
                found.append((int(entry.name), name))
        return found

    @staticmethod
    def end(pid, wait):
        """Ends the process by its id: SIGTERM, after two seconds SIGKILL; wait() reaps it. Returns
        how it ended."""
        for sig, seconds in ((signal.SIGTERM, 2), (signal.SIGKILL, 5)):
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
            if wait(seconds):
                return sig.name
        return "not at all"

    def end_all(self):
        ended = []
        # Orca first: ended after the browser, it waits for answers from the browser's tree.
        order = sorted(reversed(self.started), key=lambda started: started[0] != "orca")
        for name, process in order:
            if process.poll() is None:
                def wait(seconds, process=process):
                    try:
                        process.wait(seconds)
                        return True
                    except subprocess.TimeoutExpired:
                        return False
                ended.append(f"{name} {process.pid} {self.end(process.pid, wait)}")
        # What they left behind, reparented to this script; each reaped, so that none lingers.
        for _ in range(10):
            left = self.children()
            if not left:
                break
            for pid, name in left:
                def wait(seconds, pid=pid):
                    deadline = time.monotonic() + seconds
                    while time.monotonic() < deadline:
                        try:
                            if os.waitpid(pid, os.WNOHANG)[0] == pid:
                                return True
                        except ChildProcessError:
                            return True
                        time.sleep(0.05)
                    return False
                ended.append(f"{name} {pid} {self.end(pid, wait)}")
        return ended, self.children()


def read_pipe_line(pipe, what, process, deadline):
    """The first line a process writes into a pipe (a display number, a bus address)."""
    data = b""
    while not data.endswith(b"\n"):
        if not select.select([pipe], [], [], max(0, deadline - time.monotonic()))[0]:
            raise CheckFailed(f"no {what} within the deadline")
        chunk = os.read(pipe, 1024)
        if not chunk:
            raise CheckFailed(f"{what}: the process ended (status {process.wait()})")
        data += chunk
    return data.decode().strip()


def wait_for(what, condition, deadline, interval=0.05):
    """Asks condition() until it gives something, up to the deadline."""
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise CheckFailed(f"timed out waiting for {what}")
        time.sleep(interval)


class OrcaLog:
    """Orca's debug log as it grows: the texts it speaks, from the lines SPEECH OUTPUT: '...'."""
    kSpoken = re.compile(r"^[0-9:.]+ - SPEECH OUTPUT: (.*)")

    def __init__(self, path):
        self.path = path

    def text(self):
        try:
            return self.path.read_text(encoding="utf-8", errors="replace")
        except FileNotFoundError:
            return ""

    def spoken(self):
        """What follows SPEECH OUTPUT: on each such line, the text in quotes and Orca's voice after it."""
        return [match.group(1) for match in map(self.kSpoken.match, self.text().splitlines()) if match]

    def said_after(self, count, phrase):
        """How many texts Orca has spoken up to the first one after the first `count` that holds the
        phrase; None while none does."""
        return next((index + 1 for index, text in enumerate(self.spoken()) if index >= count and phrase in text),
                    None)


def chromium_executable():
    for name in (os.environ.get("CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise CheckFailed("no chromium on PATH; set CHROMIUM to its path")


def run(page, work, processes):
    started_at = time.monotonic()
    deadline = started_at + kDeadlineSeconds
    timings = {}
    logs = work / "logs"
    home = work / "home"
    runtime = work / "runtime"
    prefs = work / "orca"
    for folder in (logs, home, prefs):
        folder.mkdir()
    runtime.mkdir(mode=0o700)
    (prefs / "orca-customizations.py").write_text(kOrcaCustomizations)
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                          "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_SESSION_TYPE")}
    env.update(HOME=str(home), XDG_RUNTIME_DIR=str(runtime), LANG="C.UTF-8")

    def log(name):
        return open(logs / f"{name}.log", "wb")

    # A display of its own: Xvfb picks a free number and writes it into the pipe.
    read_end, write_end = os.pipe()
    xvfb = processes.start("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                    "-nolisten", "tcp", "-noreset"], log("xvfb"), pass_fds=[write_end], env=env)
    os.close(write_end)
    env["DISPLAY"] = ":" + read_pipe_line(read_end, "display from Xvfb", xvfb, deadline)
    os.close(read_end)

    # A D-Bus session of its own, its address from the pipe.
    read_end, write_end = os.pipe()
    dbus = processes.start("dbus-daemon", ["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
                           log("dbus"), pass_fds=[write_end], env=env)
    os.close(write_end)
    env["DBUS_SESSION_BUS_ADDRESS"] = read_pipe_line(read_end, "address of the D-Bus session", dbus, deadline)
    os.close(read_end)

    # The accessibility bus, there once it answers with its address on the session bus.
    processes.start("at-spi-bus-launcher", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    log("at-spi"), env=env)

    def a11y_bus_address():
        answer = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=env, capture_output=True, text=True)
        return answer.returncode == 0 and answer.stdout.strip()
    wait_for("the accessibility bus", a11y_bus_address, deadline)

    orca_log = OrcaLog(logs / "orca-debug.log")
    orca = processes.start("orca", ["orca", "--user-prefs", str(prefs), "--debug-file", str(orca_log.path)],
                           log("orca"), env=env)
    wait_for("Orca's start", lambda: "ORCA: Starting registry" in orca_log.text() or orca.poll() is not None,
             deadline)
    if orca.poll() is not None:
        # Orca runs once per user on the machine: a second one (another run of this check) ends at once.
        said = (logs / "orca.log").read_text(errors="replace").strip()
        raise CheckFailed(f"Orca ended at its start (status {orca.returncode}): {said}")
    if "SPEECH: Not available" not in orca_log.text():
        raise CheckFailed("Orca found a speech server; it should have none")
    timings["Orca ready"] = time.monotonic() - started_at

    # Chromium as the browser tests start it, but on the display, with its accessibility tree on
    # the bus; the page with game 1, whose start board the game's tests know.
    profile = work / "chromium-profile"
    arguments = [chromium_executable(), "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={profile}", "--force-renderer-accessibility", "--window-position=0,0",
                 "--window-size=1280,1024"]
    if os.getuid() == 0:
        arguments.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
    arguments.append(Path(page).resolve().as_uri() + "?game=1")
    spoken_before = len(orca_log.spoken())
    chromium = processes.start("chromium", arguments, log("chromium"), env=env)

    board = seed_board()
    start = f"Dies ist der Anfang: {board_in_words(board)}"

    def said(phrase, after):
        if chromium.poll() is not None:
            raise CheckFailed(f"Chromium ended (status {chromium.returncode}); see {logs}/chromium.log")
        return orca_log.said_after(after, phrase)
    try:
        at = wait_for("Orca to say the start screen", lambda: said(start, spoken_before), deadline)
    except CheckFailed as error:
        raise CheckFailed(f"{error}: {start!r}") from None
    if "Buchstaben-Verschiebepuzzle. Verschieben eines Feldes" not in orca_log.spoken()[at - 1]:
        raise CheckFailed(f"the start screen without its introduction: {orca_log.spoken()[at - 1]!r}")
    timings["start screen said"] = time.monotonic() - started_at

    # One slide: the arrow down into the page, whose board of tiles has the focus; the key to the
    # window under the pointer (no window manager: the X focus follows the pointer).
    windows = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", "chromium"], env=env,
                             capture_output=True, text=True, timeout=max(1, deadline - time.monotonic()))
    window = windows.stdout.split()[-1] if windows.stdout.split() else None
    if not window:
        raise CheckFailed("no Chromium window on the display")
    subprocess.run(["xdotool", "mousemove", "--window", window, "600", "500"], env=env, check=True)
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True)
    slid = board_in_words(slid_down(board))
    spoken_before = at
    subprocess.run(["xdotool", "key", "Down"], env=env, check=True)
    try:
        wait_for("Orca to say the board after the slide", lambda: said(slid, spoken_before), deadline)
    except CheckFailed as error:
        raise CheckFailed(f"{error}: {slid!r}") from None
    timings["slide said"] = time.monotonic() - started_at
    return orca_log, timings, (start, slid)


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} PAGE.html")
    page = sys.argv[1]
    if not Path(page).is_file():
        sys.exit(f"no page at {page}; build it with the web preset")
    # A signal (timeout's SIGTERM, Ctrl+C) ends the run as a failure, through the cleanup below.
    def stop(signum, frame):
        raise CheckFailed(f"stopped by signal {signum}")
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    work = Path(tempfile.mkdtemp(prefix="verschiebepuzzle-orca-"))
    processes = Processes()
    failure = None
    orca_log = OrcaLog(work / "logs" / "orca-debug.log")
    timings = {}
    phrases = ()
    try:
        orca_log, timings, phrases = run(page, work, processes)
    except (CheckFailed, OSError, subprocess.SubprocessError) as error:
        failure = error
    finally:
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        signal.signal(signal.SIGINT, signal.SIG_IGN)
        ended, left = processes.end_all()
    spoken = orca_log.spoken()
    speech_dispatcher = [name for name in ended if name.startswith("speech-dispatch")]
    print("Orca said:")
    for line in spoken:
        print("  SPEECH OUTPUT: " + line)
    print("Ended by their ids: " + ", ".join(ended))
    for what, seconds in timings.items():
        print(f"{what}: {seconds:.1f} s")
    if speech_dispatcher and not failure:
        failure = CheckFailed(f"speech-dispatcher ran: {', '.join(speech_dispatcher)}")
    # The page says each once; Orca, which has said all by now, too.
    for phrase in phrases:
        times = sum(phrase in text for text in spoken)
        if times != 1 and not failure:
            failure = CheckFailed(f"Orca said {phrase!r} {times} times, not once")
    if left and not failure:
        failure = CheckFailed(f"processes left over: {left}")
    if failure:
        print(f"FAILED: {failure}. The logs stay in {work / 'logs'}.", file=sys.stderr)
        sys.exit(1)
    shutil.rmtree(work, ignore_errors=True)
    print("Orca said the start screen and the board after the slide.")


if __name__ == "__main__":
    main()

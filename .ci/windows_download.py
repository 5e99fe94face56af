#!/usr/bin/env python3
"""Checks the Windows download: what the zip holds, its text files, and the executable's resources.

Usage: windows_download.py ZIP VERSION COPYRIGHT WINDRES
       windows_download.py --resources FILE VERSION COPYRIGHT WINDRES

VERSION and COPYRIGHT are what the project's settings say; the executable's version resource must
carry exactly these. WINDRES is the cross toolchain's resource compiler, which also reads the
resources back out of an executable or a compiled resource file (the second form checks one).
"""

import re
import subprocess
import sys
import tempfile
import zipfile

BOM = b"\xef\xbb\xbf"


class Failure(Exception):
    pass


def check_line_ends(name, data):
    if data.count(b"\n") != data.count(b"\r\n") or data.count(b"\r") != data.count(b"\r\n"):
        raise Failure(f"{name}: a line end is not CR LF")
    if not data.endswith(b"\r\n"):
        raise Failure(f"{name}: the last line has no line end")


def decoded(literal):
    """The text of a string as windres writes it: doubled quotes, octal and hex escapes."""
    def unescape(match):
        if match.group(0) == '""':
            return '"'
        if match.group(1):
            return chr(int(match.group(1), 8))
        if match.group(2):
            return chr(int(match.group(2), 16))
        return {"n": "\n", "t": "\t", "\\": "\\"}.get(match.group(3), match.group(3))
    return re.sub(r'""|\\([0-7]{1,3})|\\x([0-9a-fA-F]{1,4})|\\(.)', unescape, literal)


def resources(windres, path):
    return subprocess.run([windres, "-i", path, "-O", "rc"], check=True, capture_output=True, text=True,
                          timeout=60).stdout


def version_strings(rc):
    return {key: decoded(value) for key, value in re.findall(r'VALUE "(\w+)", L?"((?:[^"]|"")*)"', rc)}


def check_resources(rc, version, copyright_notice):
    numbers = ", ".join(version.split(".") + ["0"])
    for field in ("FILEVERSION", "PRODUCTVERSION"):
        if not re.search(rf"^ {field} {re.escape(numbers)}$", rc, re.MULTILINE):
            raise Failure(f"the version resource's {field} is not {numbers}")
    expected = {
        "ProductName": "verschiebepuzzle",
        "FileDescription": "Buchstaben-Verschiebepuzzle für die Konsole",
        "ProductVersion": version,
        "FileVersion": version,
        "LegalCopyright": copyright_notice,
        "InternalName": "verschiebepuzzle",
        "OriginalFilename": "verschiebepuzzle.exe",
    }
    got = version_strings(rc)
    if got != expected:
        raise Failure(f"version strings differ:\nexpected {expected}\n     got {got}")
    if not re.search(r"VALUE \"Translation\", 0x407, 1200", rc):
        raise Failure("the version resource is not marked German, UTF-16")
    sizes = re.findall(r'"\\([0-7]{3})\\\1\\000\\000", 1, 32,', rc)
    if sorted(int(size, 8) for size in sizes) != [16, 32, 48]:
        raise Failure(f"the icon group's sizes are {sizes}, not 16, 32 and 48 at 32 bits")
    for key, value in got.items():
        print(f"  {key}: {value}")
    print("  icon: 16, 32 and 48 pixels, 32 bits")


def main():
    zip_path, version, copyright_notice, windres = sys.argv[1:5]
    folder = f"verschiebepuzzle-{version}-win64/"
    if not zip_path.endswith(f"/verschiebepuzzle-{version}-win64.zip"):
        raise Failure(f"the download is named {zip_path}")
    with zipfile.ZipFile(zip_path) as archive:
        names = sorted(info.filename for info in archive.infolist() if not info.is_dir())
        expected = sorted(folder + name for name in ("verschiebepuzzle.exe", "LICENSE.txt", "Spielanleitung.txt"))
        if names != expected:
            raise Failure(f"the zip holds {names}, expected {expected}")
        print(f"{zip_path}: {', '.join(names)}")

        guide = archive.read(folder + "Spielanleitung.txt")
        check_line_ends("Spielanleitung.txt", guide)
        if not guide.startswith(BOM):
            raise Failure("Spielanleitung.txt: no byte order mark; an older Notepad would misread the umlauts")
        first_line = guide[len(BOM):].decode("utf-8").split("\r\n")[0]
        if first_line != f"verschiebepuzzle {version} – Spielanleitung":
            raise Failure(f"Spielanleitung.txt begins {first_line!r}")
        print(f"Spielanleitung.txt: UTF-8 with a byte order mark, CR LF line ends; {first_line!r}")

        licence = archive.read(folder + "LICENSE.txt")
        check_line_ends("LICENSE.txt", licence)
        with open("LICENSE", "rb") as original:
            if licence != original.read().replace(b"\n", b"\r\n"):
                raise Failure("LICENSE.txt is not the project's LICENSE")
        print("LICENSE.txt: the project's licence, CR LF line ends")

        print("verschiebepuzzle.exe, its resources:")
        with tempfile.NamedTemporaryFile(suffix=".exe") as exe:
            exe.write(archive.read(folder + "verschiebepuzzle.exe"))
            exe.flush()
            check_resources(resources(windres, exe.name), version, copyright_notice)


if __name__ == "__main__":
    try:
        if sys.argv[1] == "--resources":
            check_resources(resources(sys.argv[5], sys.argv[2]), sys.argv[3], sys.argv[4])
        else:
            main()
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)

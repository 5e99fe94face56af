#!/usr/bin/env bash
# The game as a player gets it: the manual page, `cmake --install` into a fresh prefix, and the
# Debian package built, inspected, installed on this machine, played through a terminal at its
# installed path and removed again.
set -euo pipefail
cd "$(dirname "$0")/../.."
source .ci/lib.sh

# dpkg-dev and file: CPack computes the package's dependencies with dpkg-shlibdeps, which needs both.
need_packages cmake g++ dpkg-dev file groff-base man-db tmux

build_dir=build/package
package_name=verschiebepuzzle
version=$(grep -oP '^project\(verschiebepuzzle\s+VERSION\s+\K[0-9][0-9.]*' CMakeLists.txt) ||
  { echo "No project version found in CMakeLists.txt" >&2; exit 1; }
arch=$(dpkg --print-architecture)
deb="$build_dir/${package_name}_${version}_${arch}.deb"

work=$(mktemp -d)
tmux_socket="$work/tmux.socket"
installed_here=false
cleanup() {
  timeout 10 tmux -S "$tmux_socket" kill-server 2>/dev/null || true
  if $installed_here; then
    timeout 60 dpkg -r "$package_name" >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Fails unless the text in file $1 contains every one of the following fixed strings.
expect_in() {
  local file=$1 text
  shift
  for text in "$@"; do
    grep -qF -- "$text" "$file" || { cat "$file" >&2; fail "'$text' not found in $file"; }
  done
}

# Fails unless the manual page in file $1 passes groff with all warnings silently and man shows it
# with every section a player looks for.
check_man_page() {
  local page=$1 warnings="$work/groff-warnings" shown="$work/man-shown" source="$work/man-source"
  if [[ $page == *.gz ]]; then
    gzip -dc "$page" >"$source"
  else
    cp "$page" "$source"
  fi
  groff -ww -z -man "$source" >"$warnings" 2>&1 || true
  [[ ! -s $warnings ]] || { cat "$warnings" >&2; fail "groff warns about $page"; }
  LC_ALL=C.UTF-8 MANWIDTH=80 timeout 30 man -l "$page" >"$shown" 2>"$warnings"
  [[ ! -s $warnings ]] || { cat "$warnings" >&2; fail "man complains about $page"; }
  local heading
  for heading in NAME SYNOPSIS BESCHREIBUNG TASTEN EXIT-STATUS DATEIEN UMGEBUNG "SIEHE AUCH"; do
    grep -qx -- "$heading" "$shown" || { cat "$shown" >&2; fail "$page lacks the section $heading"; }
  done
  expect_in "$shown" "VERSCHIEBEPUZZLE(6)" \
    "verschiebepuzzle - Buchstaben-Verschiebepuzzle für das Terminal" \
    "Pfeil hoch" "Esc" "Alle anderen Tasten bleiben ohne Wirkung" \
    "verschiebepuzzle: Kein Terminal, von dem das Spiel Tasten lesen kann." \
    "verschiebepuzzle $version"
}

# Plays the start of a game with the executable $1 in a terminal of its own: the start screen must
# appear, Esc must end the game at once with status 0.
smoke_test() {
  local game=$1 screen="$work/screen" status="$work/status"
  rm -f "$status"
  printf '#!/bin/sh\ntimeout --foreground 20 "$1"\necho $? >"$2"\n' >"$work/play.sh"
  TERM=xterm-256color timeout 10 tmux -S "$tmux_socket" -f /dev/null \
    new-session -d -x 80 -y 40 "sh $work/play.sh $game $status"
  local tries
  for ((tries = 0; tries < 100; ++tries)); do
    timeout 5 tmux -S "$tmux_socket" capture-pane -p >"$screen" 2>/dev/null || true
    grep -qF "Dies ist der Anfang:" "$screen" && break
    sleep 0.1
  done
  expect_in "$screen" "Buchstaben-Verschiebepuzzle" \
    "Sie sollen das folgende Muster durch verschieben erreichen:" "Dies ist der Anfang:"
  timeout 5 tmux -S "$tmux_socket" send-keys Escape
  for ((tries = 0; tries < 100; ++tries)); do
    [[ -s $status ]] && break
    sleep 0.1
  done
  [[ -s $status ]] || fail "$game did not end within 10 s of Esc"
  [[ $(<"$status") == 0 ]] || fail "$game ended with status $(<"$status") after Esc, not 0"
  timeout 10 tmux -S "$tmux_socket" kill-server 2>/dev/null || true
  echo "Smoke test of $game: start screen shown, Esc ended it with status 0"
}

section "Manual page"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVERSCHIEBEPUZZLE_TESTS=OFF \
  -DVERSCHIEBEPUZZLE_WERROR=ON >/dev/null
cmake --build "$build_dir" --parallel
check_man_page "$build_dir/man/verschiebepuzzle.6"
echo "groff -ww is silent, man -l shows every section"

section "cmake --install into a fresh prefix"
prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
(cd "$prefix" && find . -type f | sort) >"$work/installed"
printf '%s\n' ./games/verschiebepuzzle ./share/doc/verschiebepuzzle/LICENSE \
  ./share/doc/verschiebepuzzle/README.md ./share/man/man6/verschiebepuzzle.6.gz >"$work/expected"
diff -u "$work/expected" "$work/installed" || fail "cmake --install put other files than expected"
[[ -x $prefix/games/verschiebepuzzle ]] || fail "the installed game is not executable"
cat "$work/installed"
# The README's way back: remove what the manifest lists.
xargs rm -f <"$build_dir/install_manifest.txt"
[[ -z $(find "$prefix" -type f) ]] || fail "files are left after removing the manifest's list"
echo "Removing the files of install_manifest.txt leaves no file behind"

section "Debian package"
rm -f "$build_dir"/*.deb
(cd "$build_dir" && cpack)
[[ -f $deb ]] || fail "cpack did not write $deb"
dpkg-deb --info "$deb" | tee "$work/info"
expect_in "$work/info" " Package: $package_name" " Version: $version" " Architecture: $arch" \
  " Section: games" " Priority: optional" " Maintainer: " \
  " Description: letter sliding puzzle for the terminal, in German" " All texts are in German."
# Computed by dpkg-shlibdeps from the libraries the executable links: each with its lowest version.
grep -qE '^ Depends: .*libc6 \(>= [0-9.]+\)' "$work/info" || fail "Depends lacks libc6 (>= ...)"
# The C++ runtime is linked into the game (it starts faster so), hence no libstdc++6 here.

dpkg-deb --contents "$deb" | tee "$work/contents"
awk '$1 !~ /^d/ { print $NF }' "$work/contents" | sort >"$work/files"
printf '%s\n' ./usr/games/verschiebepuzzle ./usr/share/doc/verschiebepuzzle/README.md \
  ./usr/share/doc/verschiebepuzzle/copyright ./usr/share/man/man6/verschiebepuzzle.6.gz \
  >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package holds other files than the game's"
grep -qE '^-rwxr-xr-x root/root .* \./usr/games/verschiebepuzzle$' "$work/contents" ||
  fail "the game is not an executable owned by root"

section "Install the package, play it where it was installed, remove it"
installed_here=true
timeout 120 dpkg -i "$deb"
game=/usr/games/verschiebepuzzle
[[ -x $game ]] || fail "$game is missing after dpkg -i"
file "$game" | grep -q ', stripped' || fail "$game is not stripped"

# The player's PATH as Debian hands it to every login.
user_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs 2>/dev/null)
: "${user_path:=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games}"
found=$(PATH=$user_path command -v verschiebepuzzle) ||
  fail "verschiebepuzzle is not on the PATH $user_path"
[[ $found == "$game" ]] || fail "the PATH finds $found, not $game"

man_page=$(timeout 30 man -w verschiebepuzzle) || fail "man does not find the installed page"
[[ $man_page == /usr/share/man/man6/verschiebepuzzle.6.gz ]] || fail "man finds $man_page"
check_man_page "$man_page"

smoke_test "$game"

# Without a controlling terminal there is nothing to read keys from: status 2 and the message.
set +e
timeout 10 setsid --wait "$game" </dev/null >/dev/null 2>"$work/stderr"
status=$?
set -e
[[ $status == 2 ]] || fail "$game without a terminal ended with status $status, not 2"
expected_message="verschiebepuzzle: Kein Terminal, von dem das Spiel Tasten lesen kann."
[[ $(<"$work/stderr") == "$expected_message" ]] ||
  fail "unexpected message without a terminal: $(<"$work/stderr")"
echo "Without a terminal: status 2 and the German message"

timeout 60 dpkg -r "$package_name"
installed_here=false
for path in "$game" /usr/share/man/man6/verschiebepuzzle.6.gz /usr/share/doc/verschiebepuzzle; do
  [[ ! -e $path ]] || fail "dpkg -r left $path behind"
done
dpkg-query -W -f='${Status}' "$package_name" 2>/dev/null | grep -q 'install ok installed' &&
  fail "$package_name is still installed"
echo "Package installed, played and removed again"

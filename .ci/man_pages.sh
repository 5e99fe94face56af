# What the install check and the package check share: failing with a message, looking for texts,
# and checking a manual page as man shows it, with this build's version and date. Sourced after
# .ci/lib.sh; check_man_page writes into the caller's scratch folder, $work.

version=$(grep -oP '^project\(verschiebepuzzle\s+VERSION\s+\K[0-9][0-9.]*' CMakeLists.txt) ||
  { echo "No project version found in CMakeLists.txt" >&2; exit 1; }
release_date=$(date -u -d "@${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}" +%F)

fail() { echo "FAIL: $*" >&2; exit 1; }

# Fails unless the text in file $1 contains every one of the following fixed strings.
expect_in() {
  local file=$1 text
  shift
  for text in "$@"; do
    grep -qF -- "$text" "$file" || { cat "$file" >&2; fail "'$text' not found in $file"; }
  done
}

# The headings and texts each manual page shows: the German one, then the English one.
german_headings=(NAME SYNOPSIS BESCHREIBUNG OPTIONEN TASTEN EXIT-STATUS DATEIEN UMGEBUNG "SIEHE AUCH")
german_texts=("verschiebepuzzle - Buchstaben-Verschiebepuzzle für das Terminal" "Pfeil nach oben" "Esc"
  "Alle anderen Tasten bleiben ohne Wirkung" "Alle Texte sind auf Deutsch.")
english_headings=(NAME SYNOPSIS DESCRIPTION OPTIONS KEYS "EXIT STATUS" FILES ENVIRONMENT "SEE ALSO")
english_texts=("verschiebepuzzle - letter sliding puzzle for the terminal, in German" "Cursor up" "Esc"
  "All other keys do nothing" "All texts of the game are in German.")

# Fails unless the manual page in file $1 passes groff with all warnings silently and man shows it
# with the headings in the array named $2 and the texts in the array named $3, and with the
# version and date of this build.
check_man_page() {
  local page=$1 warnings="$work/groff-warnings" shown="$work/man-shown" source="$work/man-source"
  local -n headings=$2 texts=$3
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
  for heading in "${headings[@]}"; do
    grep -qx -- "$heading" "$shown" || { cat "$shown" >&2; fail "$page lacks the section $heading"; }
  done
  # Justified lines stretch the spaces between words: one is enough for comparing.
  tr -s ' ' <"$shown" >"$shown.squeezed"
  expect_in "$shown.squeezed" "VERSCHIEBEPUZZLE(6)" "${texts[@]}" \
    "verschiebepuzzle: Kein Terminal, von dem das Spiel Tasten lesen kann." \
    "verschiebepuzzle $version" "$release_date"
}

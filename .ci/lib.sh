# Helpers shared by .ci/run and the scripts in .ci/checks/.

section() { printf '\n=== %s ===\n' "$*"; }

# Installs the named Debian packages that are not installed yet; apt's lists are updated once.
need_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [[ -z "${CI_APT_UPDATED:-}" ]]; then
      apt-get update -qq -o DPkg::Lock::Timeout=600
      export CI_APT_UPDATED=1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
  fi
}

# A work folder ($work) and a wine prefix of the check's own inside it. The prefix must be set up
# (wineboot) before the first game: otherwise wine sets one up on first use and writes its messages
# into the game's screen. No display (a check that wants one starts its own), no .NET or browser
# add-ons to offer.
use_own_wine_prefix() {
  work=$(mktemp -d)
  export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=d'
  unset DISPLAY WAYLAND_DISPLAY
}

# Ends the prefix's wine server, and with it every wine process still running in the prefix, then
# removes the work folder.
remove_own_wine_prefix() {
  if [[ -d "$WINEPREFIX" ]]; then
    timeout 30 wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
  fi
  rm -rf "$work"
}

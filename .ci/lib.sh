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

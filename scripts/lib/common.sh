# Shared by scripts/demo and scripts/test: install what is missing, then build.

TANDREL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# qt6-base-dev brings QtDBus too; dbus-daemon gives the screen saver tests a bus of their own;
# qt6-translations-l10n has Qt's own words (standard buttons, file dialogs) in the languages.
TANDREL_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev libgmock-dev locales dbus-daemon xvfb xauth)

tandrel_missing_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

# Installs the named Debian packages that are missing (as root), or says
# which apt-get line to run and stops.
tandrel_ensure_only() {
  local missing
  missing=$(tandrel_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends $missing >/dev/null 2>&1 ||
      { apt-get update >/dev/null && apt-get install -y --no-install-recommends $missing >/dev/null; }
  else
    echo "Missing packages. Run as root:"
    echo "  apt-get install -y $missing"
    exit 1
  fi
}

# What every build needs, and any further packages named.
tandrel_ensure_packages() {
  tandrel_ensure_only "${TANDREL_PACKAGES[@]}" "$@"
}

# tandrel_build DIR [cmake options...]
tandrel_build() {
  local dir=$1; shift
  cmake -S "$TANDREL_ROOT" -B "$TANDREL_ROOT/$dir" -G Ninja "$@" >/dev/null
  cmake --build "$TANDREL_ROOT/$dir" -- -k 0
}

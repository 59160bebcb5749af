# Shared by scripts/demo and scripts/test: install what is missing, then
# configure and build a tree.
set -euo pipefail
KORVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# dialog and whiptail: korvane-box is tested and measured beside them;
# doxygen writes the reference.
KORVANE_PACKAGES=(cmake g++ make pkg-config libncurses-dev libgtest-dev libgmock-dev
  libbenchmark-dev tmux clang libclang-rt-dev ncurses-term dialog whiptail libutf8proc-dev
  doxygen python3-dialog libfmt-dev)

ensure_packages() {
  local missing=()
  for p in "${KORVANE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Missing packages (install them as root): ${missing[*]}" >&2
  fi
}

# build_tree DIR [cmake options...]: configure and build, showing only
# warnings and errors.
build_tree() {
  local dir=$1; shift
  local log="$KORVANE_ROOT/$dir.log"
  mkdir -p "$KORVANE_ROOT/$dir"
  if ! { cmake -S "$KORVANE_ROOT" -B "$KORVANE_ROOT/$dir" "$@" &&
         cmake --build "$KORVANE_ROOT/$dir" -j "$(nproc)"; } >"$log" 2>&1; then
    grep -E -A5 'error|Error' "$log" | head -n 80 >&2 || tail -n 40 "$log" >&2
    echo "Build of $dir failed (full log: $log)" >&2
    return 1
  fi
  grep -E 'warning:' "$log" | sort -u | head -n 40 || true
}

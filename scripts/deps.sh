# Sourced by the scripts: installs the Debian packages the build needs, when missing.
quillmoor_packages=(
  cmake g++ ninja-build pkg-config
  help2man man-db desktop-file-utils appstream  # man pages; checks of the installed files
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev
  qt6-base-dev
  fonts-liberation fonts-dejavu-core
  x11-utils  # xdpyinfo: scripts/run checks that the display can be opened
  g++-mingw-w64-x86-64-posix googletest wine wine64  # the Windows build, tested under Wine
)

install_missing_packages() {
  local missing=()
  local p
  for p in "${quillmoor_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing the packages Quillmoor needs (apt-get, a few minutes): ${missing[*]} ..." >&2
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# Configures (once) and builds the tree in build/: the targets named after the root, or all.
build_quillmoor() {
  local root="$1"
  shift
  local build="$root/build"
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" -j "$(nproc)" ${1:+--target "$@"}
}

# True when build/ holds the targets named after the root (or all) built and up to date.
quillmoor_built() {
  local build="$1/build"
  shift
  [ -f "$build/build.ninja" ] &&
    ninja -C "$build" -n "$@" 2>/dev/null | grep -q '^ninja: no work to do'
}

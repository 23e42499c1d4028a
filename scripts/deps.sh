# Sourced by the scripts: installs the Debian packages the build needs, when missing.
quillmoor_packages=(
  cmake g++ ninja-build pkg-config
  help2man man-db desktop-file-utils appstream  # man pages; checks of the installed files
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev
  qt6-base-dev
  fonts-liberation fonts-dejavu-core
  x11-utils  # xdpyinfo: scripts/run checks that the display can be opened
  # The Windows build (32-bit, so that it runs from XP SP3 on), tested under 32-bit Wine.
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686 googletest wine wine32:i386
)

# Runs a package command as root; while another package manager run (automatic updates at
# boot, say) holds the package lock, says so and tries again until it is free.
run_when_package_lock_free() {
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  local log
  log="$(mktemp)"
  local waited=0
  until DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "$@" 2>"$log"; do
    if ! grep -Eq 'Could not get lock|Unable to lock|lock was locked|database is locked' "$log" ||
      ((waited >= 1800)); then
      cat "$log" >&2
      rm -f "$log"
      return 1
    fi
    ((waited == 0)) && echo "Another package manager holds the package lock" \
      "($(grep -Eo 'held by process [0-9]+[^.]*|pid [0-9]+' "$log" | head -1 || true));" \
      "waiting for it to finish ..." >&2
    sleep 5
    waited=$((waited + 5))
  done
  grep -v '^W: ' "$log" >&2 || true
  rm -f "$log"
}

install_missing_packages() {
  local missing=()
  local p
  for p in "${quillmoor_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing the packages Quillmoor needs (apt-get, a few minutes): ${missing[*]} ..." >&2
    # 32-bit Wine is a package of Debian's i386 architecture.
    if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
      run_when_package_lock_free dpkg --add-architecture i386
    fi
    run_when_package_lock_free apt-get update -qq
    run_when_package_lock_free apt-get install -y -qq "${missing[@]}" >/dev/null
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

# Makes a 32-bit Wine prefix in the empty folder $1 for the Windows programs (they are 32-bit,
# and run under 32-bit Wine as on 32-bit Windows), with Wine's null graphics driver (windows are
# laid out without a display), and leaves its server running; exports what the programs need.
start_wine_prefix() {
  export WINEARCH=win32 WINEPREFIX="$1" QUILLMOOR_WINEPREFIX="$1" WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer
  # A wine server that stays, and one program run before the programs: otherwise Wine's
  # background services start with the first one and hold its output pipe open.
  wineserver -p
  wineboot -i >/dev/null 2>&1
  # The driver is chosen when the server starts, so it starts again.
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  wineserver -k
  wineserver -w
  wineserver -p
  wine cmd /c exit </dev/null >/dev/null 2>&1
}

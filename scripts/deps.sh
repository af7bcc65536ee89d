# Sourced by play.sh and test.sh: installs what the build needs from Debian's archive.
KNIGHT_PACKAGES="cmake g++ ninja-build ccache pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libssl-dev openssl"
# The window (drawing, fonts, PNG, sound) and the display the window tests run on.
KNIGHT_PACKAGES="$KNIGHT_PACKAGES libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core xvfb xauth"
knight_install_deps() {
  local missing=()
  for p in $KNIGHT_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y "${missing[@]}" || { $sudo apt-get update && $sudo apt-get install -y "${missing[@]}"; }
}
# libFuzzer comes with Debian's clang; only the fuzz runs need it.
KNIGHT_FUZZ_PACKAGES="clang libclang-rt-14-dev"
knight_install_fuzz_deps() {
  KNIGHT_PACKAGES="$KNIGHT_PACKAGES $KNIGHT_FUZZ_PACKAGES" knight_install_deps
}
knight_configure() {  # folder, extra cmake args...
  local dir=$1; shift
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  local gen=()
  command -v ninja >/dev/null && gen=(-G Ninja)
  if [ -f "$dir/CMakeCache.txt" ]; then gen=(); fi
  # Line tables only (-g1): enough for a failure's stack trace, at a fraction of the disk
  # full debug information takes over the three builds the tests make.
  local debug=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_DEBUG="-g1")
  cmake -S . -B "$dir" "${gen[@]}" "${launcher[@]}" "${debug[@]}" "$@"
}
knight_jobs() { nproc 2>/dev/null || echo 4; }

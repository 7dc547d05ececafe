#!/usr/bin/env bash
# The game in a web browser: a WebAssembly build of the same sources.
#
#   scripts/web.sh          installs what is missing, builds build-web/ (index.html, .wasm, data bundle)
#   scripts/web.sh serve    builds, then serves build-web/ on http://127.0.0.1:8080/ (PORT=... to change)
#   scripts/web.sh test     builds, then plays level 1 in headless Chromium (tests/web/)
#   scripts/web.sh deps     only fetches and builds the libraries
#
# The compiler is Debian's emscripten. Its ports download at build time, so the libraries come from
# Debian's source packages instead, fetched with a source list of this script's own (the system's apt
# lists are left alone) and built once into RI_WEB_CACHE (default ~/.cache/rescue-isle-web).
# Exit code 75 means the source packages could not be fetched (no way to the archive); nothing was built.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
CMD="${1:-build}"
CACHE="${RI_WEB_CACHE:-$HOME/.cache/rescue-isle-web}"
BUILD="${BUILD_DIR:-build-web}"
JOBS="${RI_WEB_JOBS:-6}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

log() { echo "web: $*"; }

install_packages() {
  # Host tools; the header-only libraries are copied from the desktop's -dev packages.
  local pkgs=(emscripten dpkg-dev xz-utils tcl chromium nodejs npm
              nlohmann-json3-dev libglm-dev libspdlog-dev libfmt-dev libcli11-dev
              fonts-dejavu-core fonts-lato fonts-comfortaa)
  local missing=()
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # nodejs may come from elsewhere than Debian (then npm is bundled with it).
  if command -v node >/dev/null && command -v npm >/dev/null; then
    local keep=()
    for p in "${missing[@]}"; do [ "$p" = nodejs ] || [ "$p" = npm ] || keep+=("$p"); done
    missing=("${keep[@]}")
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    log "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# emscripten as Debian ships it keeps a read-only, frozen cache of its system libraries; the build works
# on a writable copy with a config of its own.
setup_emscripten() {
  export NODE_PATH=/usr/share/nodejs
  local emver
  emver="$(cat /usr/share/emscripten/emscripten-version.txt | tr -d '"')"
  EMCACHE="$CACHE/emcache-$emver"
  if [ ! -d "$EMCACHE" ]; then
    mkdir -p "$CACHE"
    cp -r /usr/share/emscripten/cache "$EMCACHE.tmp"
    mv "$EMCACHE.tmp" "$EMCACHE"
  fi
  export EM_CONFIG="$CACHE/emscripten.config"
  sed -e "s|^FROZEN_CACHE.*|FROZEN_CACHE = False|" /usr/share/emscripten/.emscripten >"$EM_CONFIG"
  printf "\nCACHE = '%s'\n" "$EMCACHE" >>"$EM_CONFIG"
  export EM_CACHE="$EMCACHE"
  PREFIX="$CACHE/prefix-$emver"
  mkdir -p "$PREFIX/include" "$PREFIX/lib"
}

APT_OPTS=()
fetch_sources() {
  local src="$CACHE/src"
  [ -f "$src/.fetched" ] && return 0
  mkdir -p "$CACHE/apt/lists/partial" "$CACHE/apt/parts" "$CACHE/apt/cache/archives/partial" "$src"
  local codename
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename main" \
    >"$CACHE/apt/sources.list"
  APT_OPTS=(-o "Dir::Etc::SourceList=$CACHE/apt/sources.list" -o "Dir::Etc::SourceParts=$CACHE/apt/parts"
            -o "Dir::State::Lists=$CACHE/apt/lists" -o "Dir::Cache=$CACHE/apt/cache"
            -o "APT::Sandbox::User=$(id -un)")
  log "fetching source packages"
  if ! apt-get "${APT_OPTS[@]}" -qq update >"$CACHE/apt.log" 2>&1 ||
     ! (cd "$src" && apt-get "${APT_OPTS[@]}" source --download-only \
          libsdl2 bullet recastnavigation freetype zlib libspng libsdl2-ttf imgui sqlite3 >>"$CACHE/apt.log" 2>&1); then
    log "cannot fetch Debian source packages (see $CACHE/apt.log)"
    exit 75
  fi
  (cd "$src" && for d in *.dsc; do dpkg-source --no-check -x "$d" >>"$CACHE/apt.log" 2>&1; done)
  touch "$src/.fetched"
}

srcdir() { find "$CACHE/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }
built() { [ -f "$PREFIX/.$1" ]; }
mark() { touch "$PREFIX/.$1"; }

CMAKE_COMMON=()
build_libraries() {
  local b="$CACHE/objs"
  mkdir -p "$b"
  CMAKE_COMMON=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF
                -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX")
  local CF="-O2"

  if ! built zlib; then
    log "building zlib"
    local s; s="$(srcdir zlib)"
    rm -rf "$b/zlib" && mkdir -p "$b/zlib"
    local objs=()
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
      emcc $CF -DZ_HAVE_UNISTD_H -c "$s/$f.c" -o "$b/zlib/$f.o"
      objs+=("$b/zlib/$f.o")
    done
    emar rcs "$PREFIX/lib/libz.a" "${objs[@]}"
    cp "$s/zlib.h" "$s/zconf.h" "$PREFIX/include/"
    mark zlib
  fi

  if ! built spng; then
    log "building spng"
    local s; s="$(srcdir libspng)"
    mkdir -p "$b/spng"
    emcc $CF -DSPNG_STATIC -I"$PREFIX/include" -c "$s/spng/spng.c" -o "$b/spng/spng.o"
    emar rcs "$PREFIX/lib/libspng.a" "$b/spng/spng.o"
    cp "$s/spng/spng.h" "$PREFIX/include/"
    mark spng
  fi

  if ! built sdl2; then
    log "building SDL2"
    local s; s="$(srcdir libsdl2)"
    emcmake cmake -S "$s" -B "$b/sdl2" "${CMAKE_COMMON[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
      -DSDL_THREADS=OFF >"$b/sdl2.log" 2>&1
    cmake --build "$b/sdl2" -j "$JOBS" >>"$b/sdl2.log" 2>&1
    cmake --install "$b/sdl2" >>"$b/sdl2.log" 2>&1
    mark sdl2
  fi

  if ! built freetype; then
    log "building freetype"
    local s; s="$(srcdir freetype)"
    emcmake cmake -S "$s" -B "$b/freetype" "${CMAKE_COMMON[@]}" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" \
      -DZLIB_INCLUDE_DIR="$PREFIX/include" -DFT_DISABLE_BZIP2=ON \
      -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >"$b/freetype.log" 2>&1
    cmake --build "$b/freetype" -j "$JOBS" >>"$b/freetype.log" 2>&1
    cmake --install "$b/freetype" >>"$b/freetype.log" 2>&1
    mark freetype
  fi

  if ! built sdl2ttf; then
    log "building SDL2_ttf"
    local s; s="$(srcdir libsdl2-ttf)"
    mkdir -p "$b/sdl2ttf"
    emcc $CF -I"$PREFIX/include/SDL2" -I"$PREFIX/include/freetype2" -c "$s/SDL_ttf.c" -o "$b/sdl2ttf/SDL_ttf.o"
    emar rcs "$PREFIX/lib/libSDL2_ttf.a" "$b/sdl2ttf/SDL_ttf.o"
    cp "$s/SDL_ttf.h" "$PREFIX/include/SDL2/"
    mark sdl2ttf
  fi

  if ! built bullet; then
    log "building Bullet"
    local s; s="$(srcdir bullet)"
    emcmake cmake -S "$s" -B "$b/bullet" "${CMAKE_COMMON[@]}" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_UNIT_TESTS=OFF \
      -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
      -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON \
      -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_BULLET3=OFF >"$b/bullet.log" 2>&1
    cmake --build "$b/bullet" -j "$JOBS" >>"$b/bullet.log" 2>&1
    cmake --install "$b/bullet" >>"$b/bullet.log" 2>&1
    mark bullet
  fi

  if ! built recast; then
    log "building Recast/Detour"
    local s; s="$(srcdir recastnavigation)"
    emcmake cmake -S "$s" -B "$b/recast" "${CMAKE_COMMON[@]}" -DRECASTNAVIGATION_DEMO=OFF \
      -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF >"$b/recast.log" 2>&1
    cmake --build "$b/recast" -j "$JOBS" >>"$b/recast.log" 2>&1
    cmake --install "$b/recast" >>"$b/recast.log" 2>&1
    mark recast
  fi

  if ! built imgui; then
    log "building Dear ImGui"
    local s; s="$(srcdir imgui)"
    mkdir -p "$b/imgui" "$PREFIX/include/imgui/backends"
    local objs=()
    for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
      local o="$b/imgui/$(basename "$f").o"
      em++ $CF -I"$s" -I"$PREFIX/include/SDL2" -c "$s/$f.cpp" -o "$o"
      objs+=("$o")
    done
    emar rcs "$PREFIX/lib/libimgui.a" "${objs[@]}"
    cp "$s"/*.h "$PREFIX/include/imgui/"
    cp "$s"/backends/imgui_impl_sdl.h "$s"/backends/imgui_impl_opengl3.h "$PREFIX/include/imgui/backends/"
    mark imgui
  fi

  if ! built sqlite; then
    log "building SQLite (amalgamation)"
    local s; s="$(srcdir sqlite3)"
    rm -rf "$b/sqlite" && mkdir -p "$b/sqlite"
    # The single-file amalgamation is generated from the source tree by the host's tools.
    (cd "$b/sqlite" && "$s/configure" --disable-tcl >configure.log 2>&1 && make -j "$JOBS" sqlite3.c >make.log 2>&1)
    emcc $CF -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$b/sqlite/sqlite3.c" -o "$b/sqlite/sqlite3.o"
    emar rcs "$PREFIX/lib/libsqlite3.a" "$b/sqlite/sqlite3.o"
    cp "$b/sqlite/sqlite3.h" "$PREFIX/include/"
    mark sqlite
  fi

  if ! built headers; then
    log "copying header-only libraries"
    for d in nlohmann fmt spdlog glm CLI; do
      rm -rf "${PREFIX:?}/include/$d"
      cp -r "/usr/include/$d" "$PREFIX/include/$d"
    done
    mark headers
  fi
}

deps() {
  install_packages
  setup_emscripten
  fetch_sources
  build_libraries
}

# The browser's compiler and standard library (clang 14, libc++ 13) lack some of C++20 that the desktop has;
# the sources keep to what both build (docs/architecture.md). Floating-point from_chars is caught by the
# web build itself: libc++ 13 has no such overload.
check_limits() {
  local bad
  bad="$(grep -rnE '#include <(ranges|format)>|std::(ranges|views)::|std::format\(|std::bit_cast' src/ || true)"
  if [ -n "$bad" ]; then
    log "the browser build's standard library has none of <ranges>, <format>, std::bit_cast; found:"
    echo "$bad"
    exit 1
  fi
}

build_game() {
  log "building the game into $BUILD/"
  emcmake cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRI_WERROR=ON -DRI_WEB_PREFIX="$PREFIX" >/dev/null
  cmake --build "$BUILD" -j "$JOBS" --target rescue-isle
}

case "$CMD" in
  deps) deps ;;
  build) check_limits; deps; build_game ;;
  serve)
    check_limits
    deps
    build_game
    log "serving $BUILD/ on http://127.0.0.1:${PORT:-8080}/"
    exec python3 -m http.server "${PORT:-8080}" --bind 127.0.0.1 --directory "$BUILD"
    ;;
  test)
    check_limits
    deps
    build_game
    # The test's own npm packages live in tests/web/node_modules; Chromium is Debian's.
    if [ ! -d tests/web/node_modules/playwright-core ]; then
      log "installing the test's npm packages"
      (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    fi
    RI_WEB_BUILD="$BUILD" exec node --test tests/web/
    ;;
  *) echo "usage: scripts/web.sh [build|serve|test|deps]" >&2; exit 2 ;;
esac

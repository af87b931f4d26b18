# shellcheck shell=bash
# What ./play and ./test share. Source it with $root set to the project's folder.

# The packages of scripts/packages.txt: with "play", those of building and playing; with "test", the test tools too.
wanted_packages() {
  awk -v all="$([[ $1 == test ]] && echo 1)" '!/^(#|$)/ && (all || $2 != "test") { print $1 }' \
    "$root/scripts/packages.txt"
}

# install_missing_packages play|test
install_missing_packages() {
  local wanted installed missing sudo=() log
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian: install the equivalents of scripts/packages.txt yourself." >&2
    return
  fi
  mapfile -t wanted < <(wanted_packages "$1")
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null |
    sed -n 's/^installed //p' || true)
  mapfile -t missing < <(printf '%s\n' "${wanted[@]}" | grep -Fxv -f <(echo "$installed") || true)
  ((${#missing[@]})) || return 0

  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      echo "Some packages are missing, and installing them needs root, but there is no sudo. As root, run:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing the missing packages: ${missing[*]}" >&2
  # The package manager's progress runs to many hundred lines: it is shown only when something fails.
  log=$(mktemp)
  if ! "${sudo[@]}" apt-get update -q >"$log" 2>&1 ||
    ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
      "${missing[@]}" >>"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "Installing the packages failed; what the package manager said is above." >&2
    exit 1
  fi
  rm -f "$log"
}

# build PRESET tests|no-tests [TARGET...]
# A new build folder of ./play's has no tests, which need the test tools; ./test turns them on in any folder.
build() {
  local preset=$1 tests=$2 folder="$root/build-$1" configure=()
  shift 2
  [[ $preset != release ]] || folder="$root/build"
  if [[ ! -f $folder/build.ninja ]]; then
    configure=(-DPELMORA_TESTS="$([[ $tests == tests ]] && echo ON || echo OFF)")
  elif [[ $tests == tests ]] && grep -q '^PELMORA_TESTS:BOOL=OFF$' "$folder/CMakeCache.txt"; then
    configure=(-DPELMORA_TESTS=ON)
  fi
  ((${#configure[@]} == 0)) || cmake -S "$root" --preset "$preset" "${configure[@]}" >&2
  cmake --build "$folder" --parallel "$(nproc)" ${1:+--target} "$@" >&2
}

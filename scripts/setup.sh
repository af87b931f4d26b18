# shellcheck shell=bash
# What ./play and ./test share. Source it with $root set to the project's folder.

install_missing_packages() {
  local wanted installed missing sudo=()
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian: install the equivalents of scripts/packages.txt yourself." >&2
    return
  fi
  mapfile -t wanted < <(grep -Ev '^(#|$)' "$root/scripts/packages.txt")
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null |
    sed -n 's/^installed //p' || true)
  mapfile -t missing < <(printf '%s\n' "${wanted[@]}" | grep -Fxv -f <(echo "$installed") || true)
  ((${#missing[@]})) || return 0

  echo "Installing the missing packages: ${missing[*]}" >&2
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      echo "That needs root and there is no sudo. As root, run: apt-get install ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]
build() {
  local preset=$1 folder="$root/build-$1"
  shift
  [[ $preset != release ]] || folder="$root/build"
  [[ -f $folder/build.ninja ]] || cmake -S "$root" --preset "$preset" >&2
  cmake --build "$folder" --parallel "$(nproc)" ${1:+--target} "$@" >&2
}

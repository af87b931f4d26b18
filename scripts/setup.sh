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
    sudo_or_stop "${missing[@]}"
    sudo=(sudo)
  fi
  echo "Installing the missing packages, which takes a few minutes on a new machine: ${missing[*]}" >&2
  # The package manager's own output runs to many hundred lines: it is kept aside, and shown only when something
  # fails. What it reports on a descriptor of its own, one line a step, becomes a line that counts.
  log=$(mktemp)
  echo "  Reading the lists of packages" >&2
  if ! "${sudo[@]}" apt-get update -q >"$log" 2>&1 ||
    ! "${sudo[@]}" sh -c 'exec 3>&1 >>"$0" 2>&1
      exec env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends -o APT::Status-Fd=3 "$@"' \
      "$log" "${missing[@]}" | show_install_progress >&2; then
    cat "$log" >&2
    rm -f "$log"
    echo "Installing the packages failed; what the package manager said is above." >&2
    exit 1
  fi
  rm -f "$log"
}

# sudo_or_stop PACKAGE... returns once sudo will install the packages, having asked for the password if it must, and
# otherwise says what to run as root and stops. Asked for a password, sudo takes it before it says that this user may
# not use it at all; asked without one, it says so at once, so that is asked first.
sudo_or_stop() {
  if ! command -v sudo >/dev/null; then
    ask_root_to_install "there is no sudo" "$@"
  elif ! sudo -n true 2>/dev/null; then
    if [[ $(LC_ALL=C LANGUAGE='' sudo -n -v 2>&1) == *'may not run sudo'* ]]; then
      ask_root_to_install "sudo does not let $(id -un) use it" "$@"
    fi
    echo "Installing the missing packages needs root: sudo asks for your password." >&2
    sudo -v || ask_root_to_install "sudo did not let $(id -un) in" "$@"
  fi
}

# ask_root_to_install REASON PACKAGE... says what to run as root, and stops.
ask_root_to_install() {
  echo "Some packages are missing, and installing them needs root, but $1. As root, run:" >&2
  shift
  echo "  apt-get update && apt-get install -y --no-install-recommends $*" >&2
  exit 1
}

# Reads the package manager's status lines ("dlstatus:3:12.5:Retrieving file 3 of 330", "pmstatus:zlib1g:40:...")
# and shows how far it is: on a terminal one line that changes, elsewhere a line at each tenth of a step.
show_install_progress() {
  local terminal=''
  [[ ! -t 1 ]] || terminal=1
  awk -v terminal="$terminal" '
    function show(step, text, share) {
      if (terminal) {
        printf "\r  %s\033[K", text
        shown = 1
      } else if (step != lastStep || int(share / 10) != lastTenth) {
        print "  " text
        unshown = ""
      } else {
        unshown = text
      }
      lastStep = step
      lastTenth = int(share / 10)
      fflush()
    }
    BEGIN { FS = ":" }
    $1 == "dlstatus" && match($4, /[0-9]+ of [0-9]+/) { show(1, "Downloading: file " substr($4, RSTART, RLENGTH), $3) }
    $1 == "pmstatus" { show(2, sprintf("Setting up: %d%%", $3 + 0.5), $3) }
    END {
      if (shown) print ""
      if (unshown != "") print "  " unshown
    }
  '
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

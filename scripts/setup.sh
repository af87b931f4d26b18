# shellcheck shell=bash
# What ./play and ./test share. Source it with $root set to the project's folder.

# The packages of scripts/packages.txt for a use: "play", those of building and playing; "test", the test tools too;
# "tidy", clang-tidy besides, which reads the sources as the tests' build compiles them.
wanted_packages() {
  awk -v use="$1" '!/^(#|$)/ && ($2 == "" || ($2 == "test" && use != "play") || ($2 == "tidy" && use == "tidy")) {
    print $1
  }' "$root/scripts/packages.txt"
}

# install_missing_packages play|test|tidy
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
  # fails. What it reports on a descriptor of its own, one line a step, becomes a line that counts; the last, once
  # all is installed, says 100 %. Its messages are read for a lock, so they are in English.
  log=$(mktemp)
  echo "  Reading the lists of packages" >&2
  if ! while_package_manager_is_free "$log" "${sudo[@]}" sh -c 'exec >>"$0" 2>&1
      exec env LC_ALL=C apt-get update -q' "$log" ||
    ! while_package_manager_is_free "$log" "${sudo[@]}" sh -c 'exec 3>&1 >>"$0" 2>&1
      env LC_ALL=C DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends -o APT::Status-Fd=3 "$@" && echo installed >&3' \
      "$log" "${missing[@]}"; then
    cat "$log" >&2
    rm -f "$log"
    echo "Installing the packages failed; what the package manager said is above." >&2
    exit 1
  fi
  rm -f "$log"
}

# while_package_manager_is_free LOG COMMAND... runs a step of the install, which writes its output to LOG and its
# status lines to standard output. While another program holds the package manager's lock, as the unattended upgrades
# do on a desktop that has just started, it says so once and tries again, 5 s apart, for up to five minutes.
while_package_manager_is_free() {
  local - log=$1 tries=0 holder
  shift
  set -o pipefail
  until : >"$log" && "$@" | show_install_progress >&2; do
    grep -q '^E: Could not get lock' "$log" || return 1
    if ((tries == 0)); then
      holder=$(sed -n 's/.* held by process \([0-9]*\) (\(.*\)).*/ (\2, process \1)/p;T;q' "$log")
      echo "  Another program is using the package manager$holder: waiting for it, for up to 5 minutes" >&2
    elif ((tries >= 60)); then
      echo "  It is still in use after 5 minutes." >&2
      return 1
    fi
    tries=$((tries + 1))
    sleep 5
  done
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
# and shows how far it is: on a terminal one line that changes, elsewhere a line at each tenth of a step. The line
# "installed", written once all is installed, shows 100 %, which the package manager's own lines fall short of.
show_install_progress() {
  local terminal=''
  [[ ! -t 1 ]] || terminal=1
  awk -v terminal="$terminal" '
    function show(step, text, share) {
      if (terminal) {
        if (text != printed) printf "\r  %s\033[K", text
        printed = text
        shown = 1
      } else if (step != lastStep || int(share / 10) != lastTenth) {
        print "  " text
        printed = text
        unshown = ""
      } else if (text != printed) {
        unshown = text
      }
      lastStep = step
      lastTenth = int(share / 10)
      fflush()
    }
    BEGIN { FS = ":" }
    $1 == "dlstatus" && match($4, /[0-9]+ of [0-9]+/) { show(1, "Downloading: file " substr($4, RSTART, RLENGTH), $3) }
    # Its share can step back as triggers run; what is shown does not.
    $1 == "pmstatus" && $3 > setUp { setUp = $3 }
    $1 == "pmstatus" { show(2, sprintf("Setting up: %d%%", setUp), setUp) }
    $0 == "installed" { show(2, "Setting up: 100%", 100) }
    END {
      if (shown) print ""
      if (unshown != "") print "  " unshown
    }
  '
}

# Where a local X display listens: display :n at X<n>, as a file and, on Linux, as an abstract socket of that name.
x11_sockets=/tmp/.X11-unix

# stop_unless_a_display_answers ARGUMENT... stops ./play, saying why, when the game could not open its window: when
# the environment names no display, or when the display it names has no socket where it would listen. A first run
# spends minutes installing and building before the game could say so. An X display on another host is the game's to
# try, as is a video driver other than X's or Wayland's chosen in SDL_VIDEODRIVER; --help and --version need none.
stop_unless_a_display_answers() {
  local argument driver drivers=() silent=() reason
  for argument; do
    [[ $argument != -h && $argument != --help && $argument != --version ]] || return 0
  done
  if [[ -n ${SDL_VIDEODRIVER:-} ]]; then
    IFS=, read -ra drivers <<<"${SDL_VIDEODRIVER,,}"
  else
    [[ -z ${DISPLAY:-} ]] || drivers+=(x11)
    [[ -z ${WAYLAND_DISPLAY:-} ]] || drivers+=(wayland)
  fi
  if ((${#drivers[@]} == 0)); then
    echo "There is no display to open the game's window on: neither DISPLAY nor WAYLAND_DISPLAY is set." \
      "Start ./play in a terminal of your desktop." >&2
    exit 1
  fi
  for driver in "${drivers[@]}"; do
    case $driver in
      x11) silent+=("$(x11_display_silence)") || return 0 ;;
      wayland) silent+=("$(wayland_display_silence)") || return 0 ;;
      *) return 0 ;;
    esac
  done
  reason="nothing answers at ${silent[0]}"
  for driver in "${silent[@]:1}"; do reason+=", nor at $driver"; done
  echo "There is no display to open the game's window on: $reason. Start ./play in a terminal of your desktop." >&2
  exit 1
}

# x11_display_silence says why nothing can answer at $DISPLAY, and fails when something may.
x11_display_silence() {
  local socket
  if [[ -z ${DISPLAY:-} ]]; then
    echo "DISPLAY, which is not set"
  elif [[ $DISPLAY != *:* ]]; then
    echo "DISPLAY=\"$DISPLAY\", which names no display"
  elif [[ ! $DISPLAY =~ ^(unix)?:([0-9]+)(\.[0-9]+)?$ ]]; then
    return 1
  else
    socket=$x11_sockets/X${BASH_REMATCH[2]}
    [[ ! -S $socket ]] || return 1
    ! awk -v name="@$socket" '$NF == name { found = 1 } END { exit !found }' /proc/net/unix 2>/dev/null || return 1
    echo "DISPLAY=\"$DISPLAY\", which has no socket $socket"
  fi
}

# wayland_display_silence says why nothing can answer at $WAYLAND_DISPLAY, and fails when something may.
wayland_display_silence() {
  local socket
  if [[ -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "WAYLAND_DISPLAY, which is not set"
  elif [[ $WAYLAND_DISPLAY != /* && -z ${XDG_RUNTIME_DIR:-} ]]; then
    echo "WAYLAND_DISPLAY=\"$WAYLAND_DISPLAY\", since XDG_RUNTIME_DIR is not set"
  else
    socket=$WAYLAND_DISPLAY
    [[ $socket == /* ]] || socket=$XDG_RUNTIME_DIR/$socket
    [[ ! -S $socket ]] || return 1
    echo "WAYLAND_DISPLAY=\"$WAYLAND_DISPLAY\", which has no socket $socket"
  fi
}

# build PRESET tests|no-tests [TARGET...]
# A new build folder of ./play's has no tests, which need the test tools; ./test turns them on in any folder.
build() {
  local - preset=$1 tests=$2 folder="$root/build-$1" configure=() log kept heading="Building the game"
  shift 2
  set -o pipefail
  [[ $preset != release ]] || folder="$root/build"
  if [[ ! -f $folder/build.ninja ]]; then
    configure=(-DPELMORA_TESTS="$([[ $tests == tests ]] && echo ON || echo OFF)")
  elif [[ $tests == tests ]] && grep -q '^PELMORA_TESTS:BOOL=OFF$' "$folder/CMakeCache.txt"; then
    configure=(-DPELMORA_TESTS=ON)
  fi
  [[ $tests != tests ]] || heading+=" and its tests"
  [[ $preset == release ]] || heading+=" ($preset)"
  [[ -f $folder/build.ninja ]] || heading+=", which takes some minutes the first time"
  log=$(mktemp)
  kept=$(mktemp)
  if ! {
    { ((${#configure[@]} == 0)) || cmake -S "$root" --preset "$preset" "${configure[@]}"; } &&
      NINJA_STATUS='[%f/%t] ' cmake --build "$folder" --parallel "$(nproc)" ${1:+--target} "$@"
  } 2>&1 | tee "$log" | show_build_progress "$heading" "$kept" >&2; then
    cat "$log" >&2
    rm -f "$log" "$kept"
    echo "${heading%%,*} failed; all that the build said is above." >&2
    exit 1
  fi
  cat "$kept" >&2
  rm -f "$log" "$kept"
}

# show_build_progress HEADING KEPT reads what CMake and the build say. A build that makes nothing says nothing: the
# check of the source folders and the content's, which run every time, do not count when nothing else runs.
# Otherwise it shows the heading and how far the build is, on a terminal one line that changes, elsewhere a line at
# each tenth. CMake's report of what it found and the content's count of what it made are left out, and any other
# line, such as a warning, kept in KEPT, to be shown once the build has ended.
show_build_progress() {
  local terminal=''
  [[ ! -t 1 ]] || terminal=1
  awk -v terminal="$terminal" -v heading="$1" -v kept="$2" '
    function start() {
      if (!started) print heading
      started = 1
    }
    function show(text, tenth) {
      start()
      if (terminal) {
        if (text != printed) printf "\r  %s\033[K", text
        printed = text
        shown = 1
      } else if (tenth != lastTenth) {
        print "  " text
      }
      lastTenth = tenth
      fflush()
    }
    BEGIN { lastTenth = -2 }
    match($0, /^\[[0-9]+\/[0-9]+\] /) {
      split(substr($0, 2, RLENGTH - 3), count, "/")
      step = substr($0, RLENGTH + 1)
      if (started || (step != "Re-checking globbed directories..." && step != "Building the content")) {
        share = count[2] ? int(100 * count[1] / count[2]) : 0
        show("Building: " share "%", int(share / 10))
      }
      next
    }
    /^-- / || /^Preset CMake variables:$/ || /^  [A-Z][A-Z0-9_]*="/ || /^$/ {
      if (lastTenth == -2) show("Preparing the build", -1)
      next
    }
    /^ninja: no work to do\.$/ || /^Content: [0-9]+ made, [0-9]+ reused, [0-9]+ files written$/ { next }
    { print > kept }
    END { if (shown) print "" }
  '
}

#!/usr/bin/env bash
# Installs the build into a fresh prefix and plays it from another folder: the installed server
# serves the installed packages, and the installed game, in a window under Xvfb, starts its own
# local server, downloads what it needs from it and enters the training yard.
#   tests/apps/installed-game.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/vexa-install-$$-XXXX")"
prefix="$work/prefix"
server_pid=""
game_pid=""
xvfb_pid=""

# Stops one of our processes: ask with SIGTERM, then SIGKILL after a deadline, and wait for it.
stop() {
    local pid="$1" i
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    for i in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
# The game's local server runs in a session of its own; it stops once no game is left, but a
# failed run must not leave it behind. It is found by the data folder only this run uses, and
# given the time it takes to notice before it is killed.
stop_local_servers() {
    local pid i
    for i in $(seq 1 300); do
        pgrep -f -- "--data-dir $work/" >/dev/null || return 0
        sleep 0.1
    done
    for pid in $(pgrep -f -- "--data-dir $work/" || true); do
        kill -KILL "$pid" 2>/dev/null || true
    done
}
finish() {
    stop "$game_pid"
    stop "$server_pid"
    stop_local_servers
    stop "$xvfb_pid"
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install: $(tail -5 "$work/install.log")"
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"

# What only the installed copy has, so that a program which reads the build tree's files instead
# fails here: a package of its own, and a pass phrase of its own on both sides.
shared="$prefix/share/vexa"
package="$(cd "$shared/packages" && ls | head -1)"
[ -n "$package" ] || fail "no package was installed"
cp "$shared/packages/$package" "$shared/packages/InstalledOnly.vxp"
phrase="installed-$$-$RANDOM$RANDOM"
sed -i "s/\"passPhrase\": \"[^\"]*\"/\"passPhrase\": \"$phrase\"/" \
    "$shared/content/settings/client.json" "$shared/content/settings/server.json"
grep -q "$phrase" "$shared/content/settings/client.json" || fail "the installed client settings have no pass phrase"
grep -q "$phrase" "$shared/content/settings/server.json" || fail "the installed server settings have no pass phrase"
unset VEXA_PASS_PHRASE

# The desktop entry starts the installed program and shows the installed icon.
entry="$prefix/share/applications/vexa.desktop"
[ -f "$entry" ] || fail "no desktop entry"
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
icon_line="$(sed -n 's/^Icon=//p' "$entry")"
[ "$exec_line" = "$prefix/bin/vexa" ] || fail "the desktop entry runs '$exec_line'"
[ -x "$exec_line" ] || fail "the desktop entry's program is missing"
[ -f "$icon_line" ] || fail "the desktop entry's icon '$icon_line' is missing"
grep -q '^Type=Application$' "$entry" || fail "the desktop entry is no application"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" >&2 || fail "the desktop entry does not validate"
fi
"$prefix/bin/vexa" --version | grep -q . || fail "vexa --version says nothing"
# The font inside the packages goes with its licence.
grep -q "OFL-1.1" "$prefix/share/doc/vexa/licences/fonts-play" || fail "the font's licence was not installed"

# The installed server, started from elsewhere, serves the installed packages.
"$prefix/bin/vexa-server" --listen 127.0.0.1:0 --data-dir "$work/server" >"$work/server.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 1 300); do
    port="$(sed -n 's|^listening on http://127.0.0.1:\([0-9]*\)/$|\1|p' "$work/server.log")"
    [ -n "$port" ] && break
    kill -0 "$server_pid" 2>/dev/null || fail "the server stopped: $(cat "$work/server.log")"
    sleep 0.1
done
[ -n "$port" ] || fail "the server did not start"
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'GET /assets/InstalledOnly.vxp HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
status="$(head -1 <&3 | tr -d '\r')"
exec 3>&-
case "$status" in *" 200 "*) ;; *) fail "the installed server does not serve the installed packages: '$status'" ;; esac
stop "$server_pid"
server_pid=""

# The installed game, in a window, from elsewhere, with its own local server. A new player's
# game signs in with the installed pass phrase, downloads the gameplay packages and the training
# yard from it and enters the yard.
if ! command -v Xvfb >/dev/null; then
    echo "the game's window needs Xvfb; it was not tried"
    exit 0
fi
# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x720x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 300); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display"
export DISPLAY=":$(head -1 "$work/display")"
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CACHE_HOME="$work/home/cache"
"$prefix/bin/vexa" --data-dir "$work/game" --size 1280x720 >"$work/game.log" 2>&1 &
game_pid=$!
reached=""
for _ in $(seq 1 1200); do
    if grep -q "Enter Game" "$work/game.log"; then
        reached=yes
        break
    fi
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$reached" ] || fail "the installed game did not enter the training yard: $(tail -20 "$work/game.log")"
grep -q "playing on the local server at" "$work/game.log" || fail "the game started no local server"
grep -q "load map tutorial from http://127.0.0.1:" "$work/game.log" || fail "the yard did not come from the local server"
# The game's own errors; the sound library's complaints about a machine without a sound card
# are not the game's.
if grep -qE '^\[(error|exception|assert)\]' "$work/game.log"; then
    fail "the installed game logged errors: $(grep -E '^\[(error|exception|assert)\]' "$work/game.log" | head -5)"
fi
echo "the installed game ran from $work/elsewhere"

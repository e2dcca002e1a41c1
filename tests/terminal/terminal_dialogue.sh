#!/usr/bin/env bash
# terminal_dialogue.sh -- runs a program in a real terminal (a tmux pane), types each
# reply only once its prompt shows on the screen, then compares the final screen with
# the expected one and checks the exit status.
#
# usage: terminal_dialogue.sh EXPECTED_SCREEN_FILE COMMAND REPLY...
# COMMAND is run by bash with pipefail, so "prog | cat" keeps the program's status. A
# reply is typed and Enter pressed after it; several numbers in one reply answer several
# prompts, as a pasted line does. The reply ^D presses Ctrl-D instead, which ends the
# input at the start of a line.
#
# environment: TERMINAL_ECHO_TAKEN=1 when the program's console echoes the replies itself
# and turns the terminal's echo off as it first reads (Wine's does): each reply is then
# typed only once the echo is off, or the terminal and the console would both echo it.
set -euo pipefail

expected_file=$1
command=$2
shift 2

if ! command -v tmux >/dev/null; then
    echo "SKIPPED: no tmux on this machine"
    exit 77
fi

export TERM=${TERM:-xterm}
work=$(mktemp -d)
status_file=$work/status
t() { tmux -S "$work/tmux.socket" "$@"; }
trap 't kill-server >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

# The pane stays after the program ends, so that its last screen can be read. The exit
# status goes to a file: tmux does not always record it for a dead pane.
t -f /dev/null start-server \; set-option -g remain-on-exit on \; \
    new-session -d -s dialogue -x 100 -y 40 \
    "bash -c 'set -o pipefail; $command; echo \$? > $status_file'"

# The whole pane, history included: tmux scrolls a line away to write its notice when
# the program ends.
screen() { t capture-pane -p -S - -t dialogue; }
fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    screen >&2
    exit 1
}

# Waits until the condition, a shell command, holds: at most about two minutes, which only
# a program that hangs takes, however loaded the machine (a Wine start can take seconds).
wait_until() {
    local tries=0
    until eval "$1"; do
        tries=$((tries + 1))
        [ "$tries" -le 2400 ] || return 1
        sleep 0.05
    done
}

# True when the screen shows exactly n prompts and the last one waits for its reply:
# the last line with text on it ends in the prompt's colon.
prompt_waiting() {
    local n=$1 shown last
    shown=$(screen | grep -c '^Enter .*): *' || true)
    last=$(screen | grep -v '^ *$' | tail -n 1)
    [ "$shown" -eq "$n" ] && [[ "$last" == *"):" || "$last" == *"): " ]]
}

# True when the pane's terminal echoes no more, or when nothing takes its echo.
echo_taken() {
    [ "${TERMINAL_ECHO_TAKEN:-0}" = 1 ] || return 0
    stty -a -F "$(t display-message -p -t dialogue '#{pane_tty}')" | grep -w -- -echo >/dev/null
}

number=0
for reply in "$@"; do
    number=$((number + 1))
    wait_until "prompt_waiting $number" || fail "prompt $number was not shown before its reply"
    wait_until echo_taken || fail "the program's console did not take the terminal's echo"
    if [ "$reply" = "^D" ]; then
        t send-keys -t dialogue C-d
    else
        t send-keys -t dialogue -l "$reply"
        t send-keys -t dialogue Enter
    fi
done

pane_dead() { [ "$(t display-message -p -t dialogue '#{pane_dead}')" = 1 ]; }
wait_until pane_dead || fail "the program did not end after the last reply"
status=$(cat "$status_file")

# The screen without tmux's own "Pane is dead" line and the empty rows below the text.
actual=$(screen | grep -v '^Pane is dead' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}')
expected=$(cat "$expected_file")
if [ "$actual" != "$expected" ]; then
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") >&2 || true
    fail "the screen differs from $expected_file"
fi
[ "$status" = 0 ] || fail "exit status $status"
echo "screen matches $(basename "$expected_file"), exit status 0"

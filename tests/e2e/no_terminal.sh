#!/usr/bin/env bash
# Started with no terminal at all (standard input, output and error
# redirected, and no controlling terminal in a new session), the demo says so
# on standard error, prints no report on standard output, and ends with its
# own status: 1004, which a shell sees as 236. The start-up reports that need
# no terminal still come as usual.
set -euo pipefail
build=${1:?usage: no_terminal.sh BUILD_DIR}
program=$(cd "$build" && pwd)/demo/demo
[ -x "$program" ] || { echo "no demo program at $program" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run ARGS...: the demo in a session of its own, without a terminal; sets
# status, and leaves its output in $work/out and $work/err.
run() {
    status=0
    setsid -w "$program" "$@" </dev/null >"$work/out" 2>"$work/err" || status=$?
}

run
[ "$status" = 236 ] || fail "exit status $status, not 236 (1004)"
[ "$(cat "$work/err")" = "no terminal to run on" ] || fail "stderr: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "stdout: $(cat "$work/out")"

# Without a terminal the syntax and a missing resource file are reported as
# they always are.
run /?
[ "$status" = 234 ] || fail "/? ended with $status"
grep -q '^Command line syntax:' "$work/out" || fail "no syntax: $(cat "$work/out")"
run /R"$work/none.RSC"
[ "$status" = 233 ] || fail "a missing resource file ended with $status"
grep -q "^Could not locate or open resource file: $work/none.RSC" "$work/out" || fail "$(cat "$work/out")"
echo "no terminal e2e: ok"

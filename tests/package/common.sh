# Helpers of the package tests; sourced.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts a program headless and fails unless it is still running after two seconds; then ends
# it. Usage: runs_for_two_seconds <program> <log file>
runs_for_two_seconds() {
    QT_QPA_PLATFORM=offscreen "$1" >"$2" 2>&1 &
    local pid=$! tick status
    for tick in $(seq 0 20); do
        [ "$tick" -eq 0 ] || sleep 0.1
        kill -0 "$pid" 2>/dev/null && continue
        status=0
        wait "$pid" || status=$?
        cat "$2" >&2
        fail "$1 exited with status $status within two seconds"
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$1 ran for two seconds"
}

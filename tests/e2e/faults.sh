# Steps shared by the engine fault tests, on top of lib.sh: a game whose
# engines misbehave, and the checks of what the program then promises: the
# message on standard error naming the engine, the exit status, no engine
# process left, no zombie, no descriptor leaked. Every wait is bounded.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

GNUGO=/usr/games/gnugo

# A scripted engine (lib.sh) that also logs its pid and the commands it gets
# to NAME.log: scripted_logged NAME <<<SCRIPT
scripted_logged() {
    local name=$1
    rm -f "$GAME/$name.log"
    { echo "log $GAME/$name.log"; cat; } | scripted_engine "$name"
}

# An engine wrapper script: wrapper NAME <<<BODY (after "#!/bin/sh").
wrapper() {
    { echo '#!/bin/sh'; cat; } >"$GAME/$1"
    chmod +x "$GAME/$1"
}

# A 9x9 game: game_settings BLACK WHITE CONTROLLER [COMPUTER1 [COMPUTER2]].
game_settings() {
    settings <<SETTINGS
boardsize 9
black $1
white $2
controller $3
computer1 ${4:-}
computer2 ${5:-}
graphics default.vgf
SETTINGS
}

# Starts the program without waiting for its window: a stop may come first.
launch_vorel() {
    (cd / && exec "$GAME/vorel" >"$GAME/out.log" 2>"$GAME/err.log") &
    VOREL_PID=$!
}

# The pid a scripted engine logged when it started (waits for it).
logged_pid() {
    for _ in $(seq 200); do
        if [[ -s "$GAME/$1.log" ]]; then
            sed -n '1s/^pid //p' "$GAME/$1.log"
            return
        fi
        sleep 0.05
    done
    fail "the engine $1 did not start"
}

# Engine processes of the program that are zombies (ended, not reaped).
zombies() { ps -o stat= --ppid "$VOREL_PID" 2>/dev/null | grep -c '^Z' || true; }

# The fewest of a few looks: a game record being saved holds its file open
# for a moment, which is no leak.
descriptors() {
    local n least=
    for _ in 1 2 3 4 5; do
        n=$(ls "/proc/$VOREL_PID/fd" | wc -l)
        [[ -z "$least" || $n -lt $least ]] && least=$n
        sleep 0.02
    done
    echo "$least"
}

# The program stops: expect_stop STATUS PATTERN [ENGINE-PID...]. It ends
# within 20 s with STATUS, standard error matches PATTERN (grep -E), and none
# of the engines runs any more (the program has reaped them).
expect_stop() {
    local status=$1 pattern=$2
    shift 2
    wait_exit 400
    [[ "$EXIT_STATUS" -eq "$status" ]] || fail "exit status $EXIT_STATUS, expected $status"
    grep -Eq -- "$pattern" "$GAME/err.log" || fail "standard error does not match: $pattern"
    wait_gone "$@"
}

# The program plays on after a fault: no zombie, as many descriptors as
# before (expect_plays_on COUNT), then a close request ends it with status 0
# and no engine left (expect_clean_close ENGINE-PID...).
expect_plays_on() {
    kill -0 "$VOREL_PID" 2>/dev/null || fail "the program has ended"
    [[ $(zombies) -eq 0 ]] || fail "a zombie engine"
    [[ $(descriptors) -eq $1 ]] || fail "$(descriptors) descriptors open, $1 before"
}

expect_clean_close() {
    "$BUILD_DIR/tests/close_request" "$WINDOW"
    wait_exit 400
    [[ "$EXIT_STATUS" -eq 0 ]] || fail "exit status $EXIT_STATUS after the close request"
    wait_gone "$@"
}

# Start-up is over once each of the ENGINES has heard the board size twice
# (the second time from the new game that start-up begins).
wait_started() { wait_for_count ' boardsize 9$' $((2 * $1)); }

# A human on black against the "gnugo" wrapper on white, which referees too,
# stopped (SIGSTOP) once the game has started; its pid in $gnugo.
start_with_stopped_gnugo() {
    game_settings 0 1 1 gnugo
    start_vorel
    wait_started 1
    gnugo=$(engine_pids)
    kill -STOP "$gnugo"
}

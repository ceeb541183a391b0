#!/usr/bin/env bash
# No engine holds a pipe end of another engine (which would keep an engine's
# input open after Vorel closed it, and let one engine read another's
# answers) or any other file of Vorel's (the label font, say): it holds its
# standard input and output, its pipes, and standard error. Two engines are started one after the other;
# the scripted engine started straight from this shell shows what every
# child of it inherits anyway, which is left out.
source "$(dirname "$0")/faults.sh"

start_xvfb
make_game_dir
for name in baseline first second; do scripted_logged "$name" <<<"fds $GAME/$name.fds"; done
(cd / && exec "$GAME/baseline" </dev/null >/dev/null)
read -ra inherited <"$GAME/baseline.fds"

game_settings 0 1 2 first second
start_vorel
wait_started 2
for name in first second; do
    pid=$(logged_pid "$name")
    for entry in "/proc/$pid/fd/"*; do
        fd=${entry##*/}
        target=$(readlink "$entry" || true)
        [[ " ${inherited[*]} " == *" $fd "* && $fd -gt 1 ]] && continue
        case $target in
            pipe:* | socket:*) [[ $fd -le 1 ]] || fail "the engine $name holds $target as descriptor $fd" ;;
            "$GAME/$name".*) ;;  # its own log, opened by itself
            *) [[ $fd -eq 2 ]] || fail "the engine $name holds $target as descriptor $fd" ;;
        esac
    done
done
expect_clean_close "$(logged_pid first)" "$(logged_pid second)"
echo PASS

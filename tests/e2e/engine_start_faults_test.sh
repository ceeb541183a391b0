#!/usr/bin/env bash
# Engines that cannot run: a missing program, one without execute permission,
# and programs that end at once (a script, and GNU Go given a bad option).
# Each stops the program with status 1 and a message naming the engine; one
# that ends before answering anything has its last words on standard error
# in that message, and they still reach standard error themselves.
source "$(dirname "$0")/faults.sh"

start_xvfb
make_game_dir

game_settings 0 1 1 missing-engine
launch_vorel
expect_stop 1 '^vorel: cannot start the engine "missing-engine": No such file or directory$'

printf '#!/bin/sh\nexec %s --mode gtp\n' "$GNUGO" >"$GAME/not-executable"
chmod 644 "$GAME/not-executable"
game_settings 0 1 1 not-executable
launch_vorel
expect_stop 1 '^vorel: cannot start the engine "not-executable": Permission denied$'

# Ending at once is seen when the engine is first used: here black's first
# generated move.
wrapper ends-at-once <<<'exit 0'
game_settings 1 0 1 ends-at-once
launch_vorel
expect_stop 1 '^vorel: the engine "ends-at-once" has ended before its first answer$'

wrapper gnugo-bad-option <<<"exec $GNUGO --no-such-option \"\$@\""
game_settings 1 0 1 gnugo-bad-option
launch_vorel
expect_stop 1 "^vorel: the engine \"gnugo-bad-option\" has ended before its first answer; it wrote: $GNUGO: unrecognized option \`--no-such-option' / Try \`gnugo --help' for more information.\$"
grep -qxF "$GNUGO: unrecognized option \`--no-such-option'" "$GAME/err.log" || fail "GNU Go's own line is not on standard error"
echo PASS

#!/usr/bin/env bash
# A short soak (60 moves of GNU Go against GNU Go, New every 20): descriptors
# flat, no zombie, the same engines all along, none left at the end. Memory
# is only printed: it settles over a longer game (tests/soak/soak.sh).
exec "$(dirname "$0")/../soak/soak.sh" 60 20 ""

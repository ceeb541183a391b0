#!/usr/bin/env bash
# M three times: numbers on the last ten moves' stones, then on all, then
# none and the board as before; each choice is in the user's settings file.
source "$(dirname "$0")/lib.sh"

start_xvfb
make_game_dir
two_humans 9
USER_SETTINGS="$XDG_CONFIG_HOME/vorel/settings"
start_vorel
wait_for_line '^o1 boardsize 9$'
# Twelve stones: the first two are older than the last ten.
moves=(A1 J9 B1 H9 C1 G9 D1 F9 A3 J7 B3 H7)
play_moves default.vgf 9 black "${moves[@]}"
park_pointer
wait_idle
screenshot "$TMP/plain.png"

# The number of pixels inside a stone's box that differ from the plain board.
changed_at() {
    local x y half=14
    read -r x y <<<"${POS[$2]}"
    for shot in "$TMP/plain.png" "$1"; do
        convert "$shot" -crop "$((2 * half))x$((2 * half))+$((x - half))+$((y - half))" +repage "$shot.crop.png"
    done
    differ "$TMP/plain.png.crop.png" "$1.crop.png"
}
press_m() {
    local want=$1
    xdotool key --window "$WINDOW" m
    for _ in $(seq 100); do
        [[ $(grep '^movenumbers ' "$USER_SETTINGS" 2>/dev/null | tail -n 1) == "movenumbers $want" ]] && break
        sleep 0.05
    done
    [[ $(grep '^movenumbers ' "$USER_SETTINGS" 2>/dev/null | tail -n 1) == "movenumbers $want" ]] ||
        fail "the settings file does not say movenumbers $want: $(cat "$USER_SETTINGS" 2>/dev/null)"
    wait_idle
}

press_m last
screenshot "$TMP/last.png"
for v in "${moves[@]:2}"; do
    (($(changed_at "$TMP/last.png" "$v") > 0)) || fail "no number on $v, one of the last ten"
done
for v in "${moves[@]:0:2}"; do
    (($(changed_at "$TMP/last.png" "$v") == 0)) || fail "a number on $v, older than the last ten"
done

press_m all
screenshot "$TMP/all.png"
for v in "${moves[@]}"; do
    (($(changed_at "$TMP/all.png" "$v") > 0)) || fail "no number on $v with all the moves numbered"
done

press_m off
screenshot "$TMP/off.png"
[[ $(differ "$TMP/plain.png" "$TMP/off.png") -eq 0 ]] || fail "the board is not as before the numbers"
echo PASS

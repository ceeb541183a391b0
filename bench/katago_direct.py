#!/usr/bin/env python3
"""KataGo driven directly over GTP through every position of a record, as
the whole-game analysis drives it: the visit limit set once, then at each
position the search that plays no move, answered when it is done, and the
record's next move played. Prints the seconds it took, from the first
search sent to the last answer read.

    katago_direct.py RECORD VISITS KATAGO-COMMAND...
"""
import re
import subprocess
import sys
import time


def main():
    record, visits, command = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    text = open(record, encoding="utf-8").read()
    size = int(re.search(r"SZ\[(\d+)\]", text).group(1))
    komi = re.search(r"KM\[([-0-9.]+)\]", text).group(1)
    moves = re.findall(r";([BW])\[([a-s]{2})\]", text)
    letters = "ABCDEFGHJKLMNOPQRST"
    engine = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              text=True, bufsize=1)

    def ask(line):
        engine.stdin.write(line + "\n")
        engine.stdin.flush()
        answer = []
        while True:
            got = engine.stdout.readline()
            if not got:
                sys.exit("KataGo ended")
            if got.strip() == "" and answer:
                return answer
            if got.strip():
                answer.append(got.strip())

    ask("boardsize %d" % size)
    ask("komi " + komi)
    ask("kata-set-param maxVisits %d" % visits)
    start = time.monotonic()
    black = True
    for n in range(len(moves) + 1):
        answer = ask("kata-search_analyze_cancellable " + ("b" if black else "w"))
        if not any(line.startswith("info ") for line in answer):
            sys.exit("no reading at position %d: %s" % (n, answer))
        if n < len(moves):
            colour, point = moves[n]
            vertex = letters[ord(point[0]) - ord("a")] + str(size - (ord(point[1]) - ord("a")))
            ask("play %s %s" % (colour, vertex))
            black = colour == "W"
    print("%.3f" % (time.monotonic() - start))
    ask("quit")


main()

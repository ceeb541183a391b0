#!/usr/bin/env bash
# Checks that a man page names the options its program's --help names, no
# more and no fewer: the options of its SYNOPSIS and OPTIONS sections
# against those of the help text. Prints the difference; exits 1 on one.
#   tools/check-manpage.sh PROGRAM MANPAGE
set -uo pipefail
program=${1:?usage: check-manpage.sh PROGRAM MANPAGE}
page=${2:?usage: check-manpage.sh PROGRAM MANPAGE}

# Options as words: "-s", "--show-stops", after a blank, a bracket or a comma.
options() { grep -oE '(^|[][ ,|(])--?[a-z][a-z0-9-]*' | sed 's/^[][ ,|(]//' | sort -u; }

help=$("$program" --help) || { echo "$program --help failed"; exit 1; }
from_help=$(options <<<"$help")
from_page=$(sed -n '/^\.SH \(SYNOPSIS\|OPTIONS\)/,/^\.SH/p' "$page" |
                sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/^\.[A-Z][A-Z]* *//' -e 's/"//g' | options)
if [[ $from_help != "$from_page" ]]; then
    echo "$page and $program --help name different options (< help, > page):"
    diff <(echo "$from_help") <(echo "$from_page")
    exit 1
fi
echo "$page names the options of $program --help: $(echo $from_help)"

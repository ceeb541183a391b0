#!/usr/bin/env bash
# Checks the documentation of a source tree: README.md is at most MAX_LINES
# long, and every relative link and picture in README.md and docs/**/*.md
# names a file that exists and, after a '#', a heading of that file.
# Prints one line per fault and the count; exits 1 on any fault.
#   tools/check-docs.sh SOURCE_DIR [MAX_LINES]   (default 250)
set -uo pipefail
root=${1:?usage: check-docs.sh SOURCE_DIR [MAX_LINES]}
max=${2:-250}
cd "$root" || exit 2
faults=0
fault() { echo "$1"; faults=$((faults + 1)); }

lines=$(wc -l < README.md)
((lines <= max)) || fault "README.md: $lines lines, more than $max"

# A heading's anchor as Markdown renderers make it: lower case, punctuation
# dropped, spaces turned into hyphens.
anchors() {
    sed -n 's/^#\{1,6\} \(.*\)$/\1/p' "$1" | tr '[:upper:]' '[:lower:]' |
        sed -e 's/[^[:alnum:] _-]//g' -e 's/ /-/g'
}

mapfile -t pages < <(find README.md docs -name '*.md' | sort)
for page in "${pages[@]}"; do
    dir=$(dirname "$page")
    # Links outside code spans and blocks: [text](target) and ![alt](target).
    while IFS= read -r target; do
        case $target in
            http://* | https://* | mailto:*) continue ;;
        esac
        file=${target%%#*}
        anchor=""
        [[ $target == *#* ]] && anchor=${target#*#}
        if [[ -z $file ]]; then
            file=$page
        else
            file=$dir/$file
        fi
        if [[ ! -e $file ]]; then
            fault "$page: the link \"$target\" names no file"
        elif [[ -n $anchor ]] && ! anchors "$file" | grep -qxF -- "$anchor"; then
            fault "$page: the link \"$target\" names no heading of $file"
        fi
    done < <(sed -e '/^```/,/^```/d' -e 's/`[^`]*`//g' "$page" |
                 grep -o '\]([^) ]*)' | sed 's/^](\(.*\))$/\1/')
done

echo "$faults faults in the documentation"
((faults == 0))

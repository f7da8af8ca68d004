#!/bin/sh
# Only the editor adapter (src/document/QtCodeEditor*, with its own tests) and the highlighter
# (src/highlight/QtAsmLexer*) may include QScintilla headers, and no other file of src/ may
# reach one through its includes: everything else speaks to the editor through QtCodeEditor.h,
# which holds none. Lists every stray include, and every other file of src/ with the chain of
# includes that leads it to a QScintilla header, and fails when there is one.
# Usage: check-qscintilla-includes.sh SOURCE_DIR
root=${1:-.}
cd "$root" || exit 2
qsci='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Qsci/|qsci)'
adapter='^src/(document/QtCodeEditor[^/]*|highlight/QtAsmLexer[^/]*)$'

stray=$(grep -rnE "$qsci" src tests bench 2>/dev/null \
    | grep -vE '^(src/document/QtCodeEditor[^/]*|src/highlight/QtAsmLexer[^/]*|tests/document/tst_QtCodeEditor[^/]*):')

# Every quoted include of src/ as "file included", each resolved against src/ (the project's
# include root) or else the including file's own folder; a QScintilla header as "file <Qsci>".
edges=$(find src -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) | sort | while read -r file; do
    sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file" | while read -r name; do
        if [ -f "src/$name" ]; then
            echo "$file src/$name"
        elif [ -f "$(dirname "$file")/$name" ]; then
            echo "$file $(dirname "$file")/$name"
        fi
    done
    grep -qE "$qsci" "$file" && echo "$file <Qsci>"
done)

# The files that reach <Qsci> (to a fixed point), each with the chain that leads there.
reached=$(printf '%s\n' "$edges" | awk '
    NF == 2 { from[NR] = $1; to[NR] = $2; n = NR }
    END {
        via["<Qsci>"] = ""
        do {
            grew = 0
            for (i = 1; i <= n; ++i)
                if ((to[i] in via) && !(from[i] in via)) {
                    via[from[i]] = to[i]
                    grew = 1
                }
        } while (grew)
        for (file in via) {
            if (file == "<Qsci>")
                continue
            chain = file
            for (step = via[file]; step != ""; step = via[step])
                chain = chain " -> " step
            print chain
        }
    }' | sort | while read -r file rest; do
    echo "$file" | grep -qE "$adapter" || echo "$file $rest"
done)

status=0
if [ -n "$stray" ]; then
    echo "QScintilla headers included outside QtCodeEditor and QtAsmLexer:"
    echo "$stray"
    status=1
fi
if [ -n "$reached" ]; then
    echo "QScintilla headers reachable outside QtCodeEditor and QtAsmLexer:"
    echo "$reached"
    status=1
fi
[ "$status" -eq 0 ] && echo "QScintilla headers: only in QtCodeEditor and QtAsmLexer, and reachable from no other file of src/"
exit "$status"

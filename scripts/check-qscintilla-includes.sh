#!/bin/sh
# Only the editor adapter (src/document/QtCodeEditor*, with its own tests) and the highlighter
# (src/highlight/QtAsmLexer*) may include QScintilla headers; everything else speaks to the
# editor through QtCodeEditor. Lists every other include and fails when there is one.
# Usage: check-qscintilla-includes.sh SOURCE_DIR
root=${1:-.}
cd "$root" || exit 2
stray=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Qsci/|qsci)' src tests bench \
    | grep -vE '^(src/document/QtCodeEditor[^/]*|src/highlight/QtAsmLexer[^/]*|tests/document/tst_QtCodeEditor[^/]*):')
if [ -n "$stray" ]; then
    echo "QScintilla headers included outside QtCodeEditor and QtAsmLexer:"
    echo "$stray"
    exit 1
fi
echo "QScintilla headers: only in QtCodeEditor and QtAsmLexer"

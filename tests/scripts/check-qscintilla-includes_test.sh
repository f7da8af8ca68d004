#!/bin/sh
# The include check over small source trees: a clean tree passes; a QScintilla header reached
# from app/ through headers, or through the adapter's own header, or included by a test that is
# not the editor's, fails and names the way there.
# Usage: check-qscintilla-includes_test.sh CHECK_SCRIPT
check=$1
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
failures=0

# put TREE FILE LINE...: writes FILE of TREE with the lines.
put() {
    tree=$1 file=$2
    shift 2
    mkdir -p "$work/$tree/$(dirname "$file")"
    printf '%s\n' "$@" > "$work/$tree/$file"
}

# expect TREE STATUS [TEXT]: the check ends with STATUS and, if given, prints TEXT.
expect() {
    out=$(sh "$check" "$work/$1" 2>&1)
    status=$?
    if [ "$status" -ne "$2" ] || { [ -n "$3" ] && ! printf '%s\n' "$out" | grep -qF -- "$3"; }; then
        echo "FAIL $1: status $status (wanted $2)${3:+, wanted \"$3\"}"
        printf '%s\n' "$out"
        failures=$((failures + 1))
    else
        echo "ok   $1"
    fi
}

# The adapter as it should be: the component behind a header of its own.
adapter() {
    put "$1" src/document/QtCodeEditorSurface.h '#include <Qsci/qsciscintilla.h>'
    put "$1" src/document/QtCodeEditor.h '#include "document/ChangedLines.h"'
    put "$1" src/document/ChangedLines.h '#pragma once'
    put "$1" src/document/QtCodeEditor.cpp '#include "document/QtCodeEditor.h"' '#include "document/QtCodeEditorSurface.h"'
    put "$1" src/highlight/QtAsmLexer.h '#include <Qsci/qscilexercustom.h>'
    put "$1" src/app/TfrmMain.cpp '#include "document/QtCodeEditor.h"'
    put "$1" tests/document/tst_QtCodeEditor.cpp '#include <Qsci/qsciscintilla.h>'
    put "$1" tests/outline/tst_Tree.cpp '#include "highlight/QtAsmLexer.h"'
}

adapter clean
expect clean 0

adapter headers
put headers src/document/Wrapper.h '#include "document/Helper.h"'
put headers src/document/Helper.h '  #  include "document/QtCodeEditorSurface.h"'
put headers src/app/Window.cpp '#include "document/Wrapper.h"'
expect headers 1 'src/app/Window.cpp -> src/document/Wrapper.h -> src/document/Helper.h -> src/document/QtCodeEditorSurface.h -> <Qsci>'

adapter leaky
put leaky src/document/QtCodeEditor.h '#include "document/QtCodeEditorSurface.h"'
expect leaky 1 'src/app/TfrmMain.cpp -> src/document/QtCodeEditor.h -> src/document/QtCodeEditorSurface.h -> <Qsci>'

adapter lexer
put lexer src/app/TfrmMain.cpp '#include "highlight/QtAsmLexer.h"'
expect lexer 1 'src/app/TfrmMain.cpp -> src/highlight/QtAsmLexer.h -> <Qsci>'

adapter ownfolder
put ownfolder src/app/Local.h '#include <Qsci/qsciscintilla.h>'
put ownfolder src/app/Dock.cpp '#include "Local.h"'
expect ownfolder 1 'src/app/Dock.cpp -> src/app/Local.h -> <Qsci>'

adapter test
put test tests/app/tst_Window.cpp '#include <Qsci/qsciscintilla.h>'
expect test 1 'tests/app/tst_Window.cpp:1:#include <Qsci/qsciscintilla.h>'

[ "$failures" -eq 0 ]

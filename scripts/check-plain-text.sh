#!/bin/sh
# Text from outside the program reaches Qt's guessing places only through the helpers of
# src/platform/qt/QtPlainText (tooltips, window titles, input boxes) and QtPrompter (message
# boxes), which show it as plain text. Lists every call in src/ that goes around them and fails
# when there is one.
# Usage: check-plain-text.sh SOURCE_DIR
root=${1:-.}
cd "$root" || exit 2
helper='^src/platform/qt/QtPlainText\.cpp:'
stray=$( {
    # Message boxes: only the prompter builds them.
    grep -rn 'QMessageBox' src --include='*.cpp' | grep -v '^src/platform/qt/QtPrompter\.cpp:'
    # Tooltips: shown or set through PlainToolTip.
    grep -rn 'QToolTip::showText' src | grep -v "$helper"
    grep -rn 'setToolTip(' src | grep -v "$helper" | grep -v 'PlainToolTip('
    # Input boxes: their question through SetPlainLabelText; Qt's static ones guess its format.
    grep -rnE 'QInputDialog::get|setLabelText\(' src | grep -v "$helper"
    # Window titles: our own literal, or through PlainWindowTitle.
    grep -rn 'setWindowTitle(' src | grep -vE 'setWindowTitle\((tr\(|QStringLiteral\(|kAppCaption\)|PlainWindowTitle\()'
} )
if [ -n "$stray" ]; then
    echo "Outside text may reach Qt's rich-text guess here (use QtPlainText's helpers or QtPrompter):"
    echo "$stray"
    exit 1
fi
echo "Tooltips, titles, input boxes and message boxes: all through the plain-text helpers"

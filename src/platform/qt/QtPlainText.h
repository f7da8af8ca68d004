#pragma once
// Text from outside the program (tool output, file and folder names, language files, search
// texts, gdb's answers) shown exactly as it stands. Qt guesses the format of a tooltip, a label
// or a message box text: one that looks like HTML becomes rich text, and an <img> in it is read
// from the file system (<img src="/dev/zero"> until memory runs out). Every such text reaches
// Qt through these, and message boxes through QtPrompter, which shows its text as plain text.

#include <QString>

class QAction;
class QInputDialog;
class QKeySequence;
class QObject;
class QPoint;
class QWidget;

namespace vt {

// A tooltip that shows text as it stands. Qt takes every tooltip that looks like rich text
// for rich text, so such a text goes in as rich text that holds it escaped; any other stays
// as it is (empty stays empty: no tooltip).
QString PlainToolTip(const QString& text);
// The text a tooltip made by PlainToolTip shows (a tooltip as it stands otherwise).
QString ToolTipText(const QString& toolTip);
void SetPlainToolTip(QWidget& widget, const QString& text);
void SetPlainToolTip(QAction& action, const QString& text);
void ShowPlainToolTip(const QPoint& globalPos, const QString& text, QWidget* widget);

// The tooltip of a command that has a key: its hint, a blank and the key in parentheses, as
// the menus write the key ("Compile (F9)"); without a key the hint alone, as a plain tooltip.
// The hint and the key are kept apart, so that a language may replace the hint (SetHint) and
// the key may change (SetHintKey) without the one taking the other along.
void SetKeyedToolTip(QAction& action, const QString& hint, const QKeySequence& key);
void SetKeyedToolTip(QWidget& widget, const QString& hint, const QKeySequence& key);
void SetHint(QAction& action, const QString& hint);
void SetHint(QWidget& widget, const QString& hint);
void SetHintKey(QAction& action, const QKeySequence& key);
void SetHintKey(QWidget& widget, const QKeySequence& key);
// The hint of a tooltip: what the keyed tooltip was given, or what a plain tooltip shows.
QString HintOf(const QAction& action);
QString HintOf(const QWidget& widget);

// A window or dock title that shows "[*]" as it stands: Qt takes it for the place of the
// modified mark and drops it.
QString PlainWindowTitle(const QString& title);
// The text a title made by PlainWindowTitle shows.
QString TitleText(const QString& title);

// A menu caption that shows every "&" as it stands, instead of taking it for the access key.
QString PlainMenuCaption(const QString& text);

// The question of an input box, as plain text.
void SetPlainLabelText(QInputDialog& box, const QString& text);

} // namespace vt

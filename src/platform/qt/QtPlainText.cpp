#include "platform/qt/QtPlainText.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace vt {

namespace {

// Blanks and line breaks kept, as a plain tooltip shows them. A plain tooltip keeps each line
// whole unless it is wider than the screen; rich text would wrap even a short line into a
// narrow column, so only a text that needs it may wrap.
const QLatin1String kTipStart("<p style='white-space:pre'>");
const QLatin1String kWrappedTipStart("<p style='white-space:pre-wrap'>");
const QLatin1String kTipEnd("</p>");

bool WiderThanTheScreen(const QString& text)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QFontMetrics metrics(QToolTip::font());
    const int width = screen->availableGeometry().width();
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        if (metrics.horizontalAdvance(line.toString()) > width)
            return true;
    return false;
}

// Where a keyed tooltip keeps its two parts.
constexpr const char* kHint = "vtHint";
constexpr const char* kHintKey = "vtHintKey";

template <class Target> void ShowKeyedToolTip(Target& target)
{
    const QString hint = target.property(kHint).toString();
    const QKeySequence key = target.property(kHintKey).template value<QKeySequence>();
    target.setToolTip(PlainToolTip(key.isEmpty() || hint.isEmpty()
                                       ? hint
                                       : hint + QLatin1String(" (") + key.toString(QKeySequence::NativeText)
                                             + QLatin1Char(')')));
}

template <class Target> void KeepHint(Target& target, const QString& hint)
{
    target.setProperty(kHint, hint);
    ShowKeyedToolTip(target);
}

template <class Target> void KeepHintKey(Target& target, const QKeySequence& key)
{
    if (!target.property(kHint).isValid())
        target.setProperty(kHint, ToolTipText(target.toolTip()));
    target.setProperty(kHintKey, QVariant::fromValue(key));
    ShowKeyedToolTip(target);
}

template <class Target> QString HintOfTarget(const Target& target)
{
    const QVariant hint = target.property(kHint);
    return hint.isValid() ? hint.toString() : ToolTipText(target.toolTip());
}

} // namespace

QString PlainToolTip(const QString& text)
{
    // The same test the tooltip makes: what it would not take for rich text stays as it is.
    if (!Qt::mightBeRichText(text))
        return text;
    return (WiderThanTheScreen(text) ? kWrappedTipStart : kTipStart) + text.toHtmlEscaped() + kTipEnd;
}

QString ToolTipText(const QString& toolTip)
{
    qsizetype start = 0;
    if (toolTip.startsWith(kTipStart))
        start = kTipStart.size();
    else if (toolTip.startsWith(kWrappedTipStart))
        start = kWrappedTipStart.size();
    if (start == 0 || !toolTip.endsWith(kTipEnd))
        return toolTip;
    QString text = toolTip.mid(start, toolTip.size() - start - kTipEnd.size());
    // toHtmlEscaped's four entities; "&amp;" last, so that an escaped "&lt;" stays "&lt;".
    text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// A plain tooltip ends a keyed one: its parts go.
void SetPlainToolTip(QWidget& widget, const QString& text)
{
    widget.setProperty(kHint, QVariant());
    widget.setProperty(kHintKey, QVariant());
    widget.setToolTip(PlainToolTip(text));
}

void SetPlainToolTip(QAction& action, const QString& text)
{
    action.setProperty(kHint, QVariant());
    action.setProperty(kHintKey, QVariant());
    action.setToolTip(PlainToolTip(text));
}

void ShowPlainToolTip(const QPoint& globalPos, const QString& text, QWidget* widget)
{
    QToolTip::showText(globalPos, PlainToolTip(text), widget);
}

void SetKeyedToolTip(QAction& action, const QString& hint, const QKeySequence& key)
{
    action.setProperty(kHint, hint);
    SetHintKey(action, key);
}

void SetKeyedToolTip(QWidget& widget, const QString& hint, const QKeySequence& key)
{
    widget.setProperty(kHint, hint);
    SetHintKey(widget, key);
}

void SetHint(QAction& action, const QString& hint) { KeepHint(action, hint); }
void SetHint(QWidget& widget, const QString& hint) { KeepHint(widget, hint); }
void SetHintKey(QAction& action, const QKeySequence& key) { KeepHintKey(action, key); }
void SetHintKey(QWidget& widget, const QKeySequence& key) { KeepHintKey(widget, key); }
QString HintOf(const QAction& action) { return HintOfTarget(action); }
QString HintOf(const QWidget& widget) { return HintOfTarget(widget); }

QString PlainWindowTitle(const QString& title)
{
    // Qt shows "[*][*]" as "[*]".
    QString shown = title;
    shown.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    return shown;
}

QString TitleText(const QString& title)
{
    QString text = title;
    text.replace(QLatin1String("[*][*]"), QLatin1String("[*]"));
    return text;
}

QString PlainMenuCaption(const QString& text)
{
    QString caption = text;
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    return caption;
}

void SetPlainLabelText(QInputDialog& box, const QString& text)
{
    box.setLabelText(text);
    for (QLabel* label : box.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        label->setTextFormat(Qt::PlainText);
}

} // namespace vt

#include "platform/qt/QtPlainText.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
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

void SetPlainToolTip(QWidget& widget, const QString& text) { widget.setToolTip(PlainToolTip(text)); }
void SetPlainToolTip(QAction& action, const QString& text) { action.setToolTip(PlainToolTip(text)); }

void ShowPlainToolTip(const QPoint& globalPos, const QString& text, QWidget* widget)
{
    QToolTip::showText(globalPos, PlainToolTip(text), widget);
}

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

#include "platform/qt/QtPlainText.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace vt {

namespace {

// Blanks and line breaks kept, long lines wrapped, as the plain tooltip shows them.
const QLatin1String kTipStart("<p style='white-space:pre-wrap'>");
const QLatin1String kTipEnd("</p>");

} // namespace

QString PlainToolTip(const QString& text)
{
    // The same test the tooltip makes: what it would not take for rich text stays as it is.
    if (!Qt::mightBeRichText(text))
        return text;
    return kTipStart + text.toHtmlEscaped() + kTipEnd;
}

QString ToolTipText(const QString& toolTip)
{
    if (!toolTip.startsWith(kTipStart) || !toolTip.endsWith(kTipEnd))
        return toolTip;
    QString text = toolTip.mid(kTipStart.size(), toolTip.size() - kTipStart.size() - kTipEnd.size());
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

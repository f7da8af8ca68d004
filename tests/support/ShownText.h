#pragma once
// What Qt shows of a text whose format it may guess, read the way Qt reads it: a label in
// Qt::AutoText and every tooltip are rich text when Qt::mightBeRichText says so, and then show
// the rich text's plain text (no tags, an image as one object character).

#include <QLabel>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace vt::test {

inline QString ShownText(const QString& text, Qt::TextFormat format = Qt::AutoText)
{
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

inline QString ShownText(const QLabel& label) { return ShownText(label.text(), label.textFormat()); }

// The tooltip on the screen; empty when none is shown.
inline QString ShownToolTip() { return QToolTip::isVisible() ? ShownText(QToolTip::text()) : QString(); }

// The title the window system is given (Qt drops a "[*]" there).
inline QString ShownTitle(QWidget& window)
{
    window.winId();
    return window.windowHandle()->title();
}

// Texts from outside that Qt would take for HTML; the image is read from the file system
// (without end) if one is.
inline const std::vector<QString>& HostileTexts()
{
    static const std::vector<QString> texts = {"<b>x</b>", "<img src=\"/dev/zero\">"};
    return texts;
}

} // namespace vt::test

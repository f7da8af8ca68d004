#pragma once
// The editor's assembly highlighter: styles each line by the seven token classes and draws
// them in the colours and font styles of the current highlight scheme.

#include "highlight/HighlightScheme.h"

#include <Qsci/qscilexercustom.h>

#include <QColor>
#include <QFont>

#include <array>

namespace vt {

class QtAsmLexer : public QsciLexerCustom {
    Q_OBJECT

public:
    explicit QtAsmLexer(QObject* parent = nullptr);

    const char* language() const override { return "Assembler"; }
    QString description(int style) const override;
    void styleText(int start, int end) override;

    // The scheme's colours and styles over the editor's font, font colour and background.
    void setScheme(const HighlightScheme& scheme);
    const HighlightScheme& scheme() const { return scheme_; }
    void setBaseFont(const QFont& font, const QColor& colour);
    // What the editor shows at a byte position: the token class's style, and strike-out
    // with the colour of its line (an invalid colour where nothing is struck out).
    int styleAt(long position) const;
    bool struckOutAt(long position) const;
    QColor struckOutColourAt(long position) const;
    // The text area's colour: the Space element's background, or the editor's own.
    QColor textBackground() const;

private:
    void apply();

    HighlightScheme scheme_;
    QFont baseFont_;
    QColor baseColour_ = Qt::black;
    QColor editorBackground_ = Qt::white;
    std::array<long, kElementCount> struck_{};  // per token class: its strike-out's indicator value, or 0
};

} // namespace vt

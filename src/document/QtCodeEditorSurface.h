#pragma once
// The editor component inside QtCodeEditor. Only QtCodeEditor*.cpp include this: the component
// hands its keys, mouse and dropped data to the editor, which decides and calls back.

#include "document/QtCodeEditor.h"

#include <Qsci/qsciscintilla.h>

namespace vt {

// The component's messages and their values.
using Sci = QsciScintillaBase;

class QtCodeEditor::Surface final : public QsciScintilla {
public:
    Surface(QtCodeEditor& owner) : QsciScintilla(&owner), owner_(owner) {}

    // The component's own handlers, once the editor has had its say.
    void componentKeyPress(QKeyEvent* event) { QsciScintilla::keyPressEvent(event); }
    void componentMousePress(QMouseEvent* event) { QsciScintilla::mousePressEvent(event); }
    void componentMouseMove(QMouseEvent* event) { QsciScintilla::mouseMoveEvent(event); }
    void componentMouseRelease(QMouseEvent* event) { QsciScintilla::mouseReleaseEvent(event); }
    // Text to the bytes of the code page and back.
    QByteArray bytesOf(const QString& text) const { return textAsBytes(text); }
    QString textOf(const QByteArray& bytes) const { return bytesAsText(bytes.constData(), int(bytes.size())); }

protected:
    void keyPressEvent(QKeyEvent* event) override { owner_.keyPress(event); }
    void mousePressEvent(QMouseEvent* event) override { owner_.mousePress(event); }
    void mouseMoveEvent(QMouseEvent* event) override { owner_.mouseMove(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { owner_.mouseRelease(event); }
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override
    {
        if (owner_.refusesMimeData(source)) {
            rectangular = false;
            return {};
        }
        return QsciScintilla::fromMimeData(source, rectangular);
    }

private:
    QtCodeEditor& owner_;
};

} // namespace vt

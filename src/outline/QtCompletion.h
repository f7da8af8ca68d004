#pragma once
// Completion in the main window's editor: after a key that typed a character, and on
// Ctrl+Space, the words that complete the word before the caret (outline/Completion: the
// names of the document's last scan, the dialect's mnemonics, registers and directives), in
// the editor's list under the caret.

#include "outline/Completion.h"

#include <QObject>

#include <functional>

namespace vt {

class QtCodeEditor;

class QtCompletion : public QObject {
    Q_OBJECT

public:
    // names and dialect are asked at each offer: the tables of the last scan and the dialect
    // the tree reads the source in.
    QtCompletion(QtCodeEditor& editor, std::function<const StructureTables&()> names, std::function<Dialect()> dialect,
                 QObject* parent = nullptr);

    // Off, neither a key nor Ctrl+Space offers a list.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    // What a key (Typed) or Ctrl+Space (Asked) offers at the caret now, shown in the list.
    void offer(CompletionTrigger trigger);

private:
    QtCodeEditor& editor_;
    std::function<const StructureTables&()> names_;
    std::function<Dialect()> dialect_;
    bool enabled_ = true;
};

} // namespace vt

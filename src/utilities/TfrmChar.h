#pragma once
// The char table: the 256 one-byte codes in a font of the user's choice; a press on a code
// appends it, as a character or as a number, to a text that goes to the clipboard or into the
// editor at the caret.

#include "platform/Prompter.h"
#include "settings/SettingsStore.h"
#include "ui/TfrmDialog.h"
#include "utilities/CharTable.h"

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;

namespace vt {

class QtCharGrid;

struct CharTableContext {
    SettingsStore& store;       // the font and size are kept in the section CharTbl
    Prompter& prompter;         // reports a store that cannot be written
    CodePageGlyphs glyphs;      // how the editor shows each byte
    // "Code": puts the text into the editor at the caret, replacing the selection; false when
    // nothing was inserted (the user refused to lose characters the editor cannot hold).
    std::function<bool(const QString& text)> insertAtCaret;
};

class TfrmChar : public TfrmDialog {
    Q_OBJECT

public:
    static constexpr int kMaxTyped = 255;

    TfrmChar(CharTableContext context, DialogServices services, QWidget* parent = nullptr);

    // A press on the cell of a code: the separator and the code's item by the insert mode.
    void insertCode(int code);
    // The buttons.
    void btnClearClick();
    void btnCopyToBuffClick();
    void BtnCopyToCodeClick();
    void OKButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyStoredChoice();
    void chooseFont(int index);
    void chooseSize(int index);
    // The character label's panel sized for every character of its font.
    void fitSymbolPanel();
    void showCell(std::optional<int> code);
    void setText(const QString& text);

    CharTableContext context_;
    QComboBox* FontsList_;
    QComboBox* cbFontSize_;
    QLabel* labSymb_;
    QLabel* labCode_;
    QtCharGrid* StringGrid1_;
    QLineEdit* eSymv_;
    QLineEdit* eLen_;
    QButtonGroup* insertMode_;
    QLineEdit* eRazdSymb_;
    bool shown_ = false;
};

} // namespace vt

#include "utilities/TfrmChar.h"
#include "platform/AppCaption.h"

#include "ui/HelpTopics.h"
#include "settings/SettingsKeys.h"
#include "utilities/QtCharGrid.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vt {

namespace {

constexpr int kDesignPointSize = 8;    // the grid's and the text field's size until one is chosen
constexpr int kSymbolPointSize = 20;   // labSymb keeps its own size
constexpr QRgb kSkyBlue = 0xA6CAF0;    // clSkyBlue

// The length is passed along, so a zero character in the text is kept and does not end it.
QString toQString(const std::u16string& text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

} // namespace

TfrmChar::TfrmChar(CharTableContext context, DialogServices services, QWidget* parent)
    : TfrmDialog(std::move(services), help_context::CharTable, parent), context_(std::move(context))
{
    setObjectName("frmChar");
    setWindowFlag(Qt::Tool);
    setWindowTitle(QStringLiteral("Char Table"));
    setSizeGripEnabled(true);

    auto* cptFont = new QLabel(QStringLiteral("Font:"), this);
    cptFont->setObjectName("cptFont");
    FontsList_ = new QComboBox(this);
    FontsList_->setObjectName("FontsList");
    FontsList_->addItems(QFontDatabase::families());
    FontsList_->setMinimumContentsLength(18);
    FontsList_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cptFont->setBuddy(FontsList_);
    auto* cptFontSize = new QLabel(QStringLiteral("Size:"), this);
    cptFontSize->setObjectName("cptFontSize");
    cbFontSize_ = new QComboBox(this);
    cbFontSize_->setObjectName("cbFontSize");
    for (const char* size : kCharFontSizes)
        cbFontSize_->addItem(QString::fromLatin1(size));
    cbFontSize_->setCurrentIndex(-1);
    cptFontSize->setBuddy(cbFontSize_);

    // The character under the pointer and its code.
    auto* symbolPanel = new QFrame(this);
    symbolPanel->setFrameShape(QFrame::StyledPanel);
    auto* cptSymb2 = new QLabel(QStringLiteral("Char:"), symbolPanel);
    cptSymb2->setObjectName("cptSymb2");
    labSymb_ = new QLabel(QStringLiteral("X"), symbolPanel);
    labSymb_->setObjectName("labSymb");
    labSymb_->setAlignment(Qt::AlignCenter);
    labCode_ = new QLabel(QStringLiteral("#: 255"), symbolPanel);
    labCode_->setObjectName("labCode");
    auto* symbolRow = new QHBoxLayout(symbolPanel);
    symbolRow->setContentsMargins(6, 2, 6, 2);
    symbolRow->addWidget(cptSymb2);
    symbolRow->addWidget(labSymb_);
    symbolRow->addWidget(labCode_);

    auto* gridPanel = new QFrame(this);
    gridPanel->setAutoFillBackground(true);
    QPalette sky = gridPanel->palette();
    sky.setColor(QPalette::Window, QColor::fromRgb(kSkyBlue));
    gridPanel->setPalette(sky);
    StringGrid1_ = new QtCharGrid(context_.glyphs, gridPanel);
    StringGrid1_->setPalette(palette());
    auto* gridLayout = new QHBoxLayout(gridPanel);
    gridLayout->setContentsMargins(6, 6, 6, 6);
    gridLayout->addWidget(StringGrid1_, 0, Qt::AlignCenter);

    eSymv_ = new QLineEdit(this);
    eSymv_->setObjectName("eSymv");
    eSymv_->setMaxLength(kMaxTyped);
    eLen_ = new QLineEdit(QStringLiteral("0"), this);
    eLen_->setObjectName("eLen");
    eLen_->setEnabled(false);
    eLen_->setMaximumWidth(60);
    auto* btnClear = new QPushButton(QStringLiteral("Clear"), this);
    btnClear->setObjectName("btnClear");
    btnClear->setAutoDefault(false);

    auto* GroupBox1 = new QGroupBox(QStringLiteral("Insert"), this);
    GroupBox1->setObjectName("GroupBox1");
    insertMode_ = new QButtonGroup(this);
    auto* modes = new QHBoxLayout(GroupBox1);
    const struct {
        const char* name;
        const char* caption;
        InsertMode mode;
    } modeButtons[] = {{"rbSybm", "Char", InsertMode::Char}, {"rbDec", "Dec", InsertMode::Dec},
                       {"rbBin", "Bin", InsertMode::Bin},    {"rbOct", "Oct", InsertMode::Oct},
                       {"rbHex", "Hex", InsertMode::Hex}};
    for (const auto& m : modeButtons) {
        auto* button = new QRadioButton(QString::fromLatin1(m.caption), GroupBox1);
        button->setObjectName(m.name);
        insertMode_->addButton(button, int(m.mode));
        modes->addWidget(button);
    }
    insertMode_->button(int(InsertMode::Char))->setChecked(true);

    auto* cptBreakChar = new QLabel(QStringLiteral("Breaked symbol:"), this);
    cptBreakChar->setObjectName("cptBreakChar");
    eRazdSymb_ = new QLineEdit(QStringLiteral(","), this);
    eRazdSymb_->setObjectName("eRazdSymb");
    eRazdSymb_->setMaximumWidth(60);
    cptBreakChar->setBuddy(eRazdSymb_);

    auto* GroupBox2 = new QGroupBox(QStringLiteral("Copy To"), this);
    GroupBox2->setObjectName("GroupBox2");
    auto* btnCopyToBuff = new QPushButton(QStringLiteral("Buffer"), GroupBox2);
    btnCopyToBuff->setObjectName("btnCopyToBuff");
    btnCopyToBuff->setAutoDefault(false);
    auto* BtnCopyToCode = new QPushButton(QStringLiteral("Code"), GroupBox2);
    BtnCopyToCode->setObjectName("BtnCopyToCode");
    BtnCopyToCode->setAutoDefault(false);
    auto* copyRow = new QHBoxLayout(GroupBox2);
    copyRow->addWidget(btnCopyToBuff);
    copyRow->addWidget(BtnCopyToCode);

    auto* OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(cptFont);
    top->addWidget(FontsList_, 1);
    top->addSpacing(8);
    top->addWidget(cptFontSize);
    top->addWidget(cbFontSize_);
    top->addSpacing(8);
    top->addWidget(symbolPanel);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(eSymv_, 1);
    textRow->addWidget(eLen_);
    textRow->addWidget(btnClear);
    auto* separatorColumn = new QVBoxLayout;
    separatorColumn->addWidget(cptBreakChar);
    separatorColumn->addWidget(eRazdSymb_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(GroupBox1);
    bottom->addLayout(separatorColumn);
    bottom->addWidget(GroupBox2);
    bottom->addStretch();
    // OK in a row of its own, so that the window is no wider than the grid on a small screen.
    auto* okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(OKButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gridPanel);
    layout->addLayout(textRow);
    layout->addLayout(bottom);
    layout->addLayout(okRow);

    StringGrid1_->hovered = [this](std::optional<int> code) { showCell(code); };
    StringGrid1_->pressed = [this](int code) { insertCode(code); };
    connect(FontsList_, &QComboBox::activated, this, &TfrmChar::chooseFont);
    connect(cbFontSize_, &QComboBox::activated, this, &TfrmChar::chooseSize);
    connect(eSymv_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Typing stops at 255 characters, but presses on the grid may go past them: the limit
        // follows a longer text, so it never cuts one.
        eSymv_->setMaxLength(std::max<int>(kMaxTyped, int(text.size())));
        eLen_->setText(QString::number(text.size()));
    });
    connect(btnClear, &QPushButton::clicked, this, &TfrmChar::btnClearClick);
    connect(btnCopyToBuff, &QPushButton::clicked, this, &TfrmChar::btnCopyToBuffClick);
    connect(BtnCopyToCode, &QPushButton::clicked, this, &TfrmChar::BtnCopyToCodeClick);
    connect(OKButton, &QPushButton::clicked, this, &TfrmChar::OKButtonClick);

    // The first installed font until a stored choice says otherwise.
    QFont design = font();
    design.setPointSize(kDesignPointSize);
    StringGrid1_->setFont(design);
    eSymv_->setFont(design);
    QFont symbol = font();
    symbol.setPointSize(kSymbolPointSize);
    labSymb_->setFont(symbol);
    if (FontsList_->count() > 0)
        FontsList_->setCurrentIndex(setting_default::CharTableFontIndex);
    chooseFont(FontsList_->currentIndex());
    fitSymbolPanel();  // also without fonts to choose
    StringGrid1_->setFocus();
}

void TfrmChar::showEvent(QShowEvent* event)
{
    // Only the first show reads the store. A window hidden and shown again keeps what the user has
    // chosen meanwhile.
    if (!shown_) {
        shown_ = true;
        applyStoredChoice();
    }
    TfrmDialog::showEvent(event);
}

void TfrmChar::applyStoredChoice()
{
    const CharTableSettings stored = ReadCharTableSettings(context_.store);
    // A negative line means the stored size is not in the list: the box stays blank and the design
    // size of 8 points remains in use.
    const int sizeLine = FontSizeLine(stored.fontSize);
    cbFontSize_->setCurrentIndex(sizeLine);
    if (sizeLine >= 0)
        chooseSize(sizeLine);
    // A position past the end of the list (fonts were removed since) keeps the first font.
    if (stored.fontIndex && *stored.fontIndex < FontsList_->count()) {
        // A negative stored position, say -5, becomes -1: the box shows no font, and chooseFont
        // leaves the widgets as they are.
        FontsList_->setCurrentIndex(std::max(-1, *stored.fontIndex));
        chooseFont(FontsList_->currentIndex());
    }
}

void TfrmChar::chooseFont(int index)
{
    if (index < 0 || index >= FontsList_->count())
        return;
    const QString family = FontsList_->itemText(index);
    for (QWidget* w : {static_cast<QWidget*>(StringGrid1_), static_cast<QWidget*>(eSymv_),
                       static_cast<QWidget*>(labSymb_)}) {
        QFont f = w->font();
        f.setFamily(family);
        w->setFont(f);
    }
    fitSymbolPanel();
}

void TfrmChar::fitSymbolPanel()
{
    // One size for every character the pointer may rest on: a line break (code 10) would
    // make the label two lines high and a soft hyphen (173) change its height, and the grid
    // would jump under the pointer.
    const QFontMetrics symbol(labSymb_->font());
    int width = 40;
    int height = symbol.height();
    for (int code = 1; code < 256; ++code) {
        // The character alone: as a text a tab would take a tab stop's width.
        const QChar glyph(char16_t(context_.glyphs[std::size_t(code)]));
        const QRect ink = symbol.boundingRect(glyph);
        width = std::max({width, symbol.horizontalAdvance(glyph) + 4, ink.width() + 4});
        height = std::max(height, ink.height());
    }
    labSymb_->setFixedSize(std::min(width, 2 * symbol.height()), std::min(height, 2 * symbol.height()));
    const QFontMetrics digits(labCode_->font());
    int codeWidth = 0;
    for (int code = 0; code < 256; ++code)
        codeWidth = std::max(codeWidth, digits.horizontalAdvance(QStringLiteral("#: ") + QString::number(code)));
    labCode_->setFixedWidth(codeWidth);
}

void TfrmChar::chooseSize(int index)
{
    if (index < 0 || index >= int(kCharFontSizes.size()))
        return;
    // stoi throws on text that does not begin with a number, so the entries of kCharFontSizes have
    // to be plain point sizes.
    const int points = std::stoi(kCharFontSizes[std::size_t(index)]);
    for (QWidget* w : {static_cast<QWidget*>(StringGrid1_), static_cast<QWidget*>(eSymv_)}) {
        QFont f = w->font();
        f.setPointSize(points);
        w->setFont(f);
    }
}

void TfrmChar::showCell(std::optional<int> code)
{
    // Without a code only the symbol is cleared; the label beside it goes on showing the last
    // number.
    if (!code) {
        labSymb_->clear();
        return;
    }
    labSymb_->setText(toQString(CellText(context_.glyphs, *code)));
    labCode_->setText(QStringLiteral("#: ") + QString::number(*code));
}

void TfrmChar::setText(const QString& text)
{
    // The limit has to rise before the text is set, since QLineEdit cuts a text longer than its
    // maximum. A text of 300 characters gets a limit of 300, one of 10 gets 255.
    eSymv_->setMaxLength(std::max<int>(kMaxTyped, int(text.size())));
    eSymv_->setText(text);
}

void TfrmChar::insertCode(int code)
{
    if (code < 0 || code > 255)
        return;
    const auto mode = static_cast<InsertMode>(insertMode_->checkedId());
    // The item goes to the end of the text, wherever the cursor stands. The separator comes first
    // even when the field is empty: with the default comma, an item x gives ",x", and a second
    // item y gives ",x,y".
    setText(eSymv_->text() + eRazdSymb_->text() + toQString(InsertItem(mode, context_.glyphs, code)));
}

void TfrmChar::btnClearClick() { setText(QString()); }

// Copies the whole text, not just a selection, and leaves the window open.
void TfrmChar::btnCopyToBuffClick() { QApplication::clipboard()->setText(eSymv_->text()); }

void TfrmChar::BtnCopyToCodeClick()
{
    // Straight into the editor: the clipboard keeps whatever it holds, pictures and all.
    if (context_.insertAtCaret && !context_.insertAtCaret(eSymv_->text()))
        return;
    // Reached after a successful insertion, and also when no insertAtCaret was supplied. A refused
    // insertion returns above and leaves the window open with its text.
    OKButtonClick();
}

void TfrmChar::OKButtonClick()
{
    try {
        // The font is stored as its position in the family list, not by name, so its meaning
        // depends on the fonts installed. No selection is stored as -1.
        WriteCharTableSettings(context_.store, FontsList_->currentIndex(),
                               cbFontSize_->currentIndex() < 0 ? std::string() : cbFontSize_->currentText().toStdString());
    } catch (const std::exception& e) {
        // A store that cannot be written is reported, but the window still closes with accept, so
        // the failure does not keep the user in it.
        context_.prompter.message(e.what(), kAppCaption, MsgIcon::Error, MsgButtons::Ok);
    }
    accept();
}

void TfrmChar::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Escape:  // Esc is OK here; only the window frame closes without storing
            // Returning here keeps the key from the base class, where QDialog would reject the
            // window on Esc and nothing would be stored.
            OKButtonClick();
            return;
        default: break;
        }
    }
    TfrmDialog::keyPressEvent(event);
}

} // namespace vt

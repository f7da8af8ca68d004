/*
 * Edits a private copy of the highlight schemes and shows each change at once in a sample editor.
 * load reads the list into list_, fillSchemes turns its shown entries into lines of the combo box,
 * and schemeChosen passes the chosen scheme to the sample and returns to the first element.
 * showElement copies the current element into the colour and style controls, and their signals
 * write back into the same element. A scheme is addressed by its entry number in list_, which
 * lines_ maps from the combo box line, so lines_ has to be rebuilt whenever the list changes.
 * apply hands out a pointer to list_ with the chosen entry.
 */
#include "options/QtHglPage.h"

#include "document/QtCodeEditor.h"
#include "highlight/BuiltinSchemes.h"
#include "highlight/HighlightSchemes.h"
#include "platform/qt/QtPlainText.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace vt {

namespace {

// The longest line, the one with the string, has 30 characters and so ends before the edge at
// column 40. The constructor counts on twelve lines when it leaves out room for a vertical scroll
// bar.
const char* const kSampleLines[] = {
    "CODE SEGMENT BYTE PUBLIC",
    "ASSUME CS:CODE",
    "PUSH SS",
    "POP DS ;It Is Comment",
    "MOV AX, AABBh",
    "MOV BYTE PTR ES:[DI], 255",
    "JMP SHORT AsmEnd",
    "welcomeMsg DB 'Hello World', 0",
    "AsmEnd:",
    "MOV AX, 0",
    "CODE ENDS",
    "END",
};

// The sample's edge line stands after this column.
constexpr int kSampleEdge = 40;

// The element lines; a line's position is the position of the element it edits.
const char* const kElementCaptions[kElementCount] = {
    "Comments", "Commands", "Values", "Identificators", "Free Space", "Strings", "Signs of punctuation",
};

} // namespace

// Builds the controls and links them, but reads no scheme. Until load has run, list_ and lines_
// are empty and the handlers find no element to change.
QtHglPage::QtHglPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("tsHgl");

    auto* gbScheme = new QGroupBox(tr("Scheme"), this);
    gbScheme->setObjectName("gbScheme");
    cbHglScheme_ = new QComboBox(gbScheme);
    cbHglScheme_->setObjectName("cbHglScheme");
    cbHglScheme_->setEditable(false);
    // About as wide as the built-in names, not as the longest name: a long one does not widen
    // the page; the opened list is as wide as its names, and tooltips show each whole.
    cbHglScheme_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbHglScheme_->setMinimumContentsLength(8);
    btnNew_ = new QPushButton(tr("Add"), gbScheme);
    btnNew_->setObjectName("btnNew");
    // In a dialog a push button is an auto-default button unless told otherwise, and Enter could
    // then press Add or Remove instead of the dialog's own default button.
    btnNew_->setAutoDefault(false);
    btnDel_ = new QPushButton(tr("Remove"), gbScheme);
    btnDel_->setObjectName("btnDel");
    btnDel_->setAutoDefault(false);
    // Stays off until schemeChosen finds a scheme that may be removed.
    btnDel_->setEnabled(false);
    auto* scheme = new QHBoxLayout(gbScheme);
    scheme->addWidget(cbHglScheme_, 1);
    scheme->addWidget(btnNew_);
    scheme->addWidget(btnDel_);

    auto* gbElement = new QGroupBox(tr("Element"), this);
    gbElement->setObjectName("gbElement");
    lbGroups_ = new QListWidget(gbElement);
    lbGroups_->setObjectName("lbGroups");
    // The rows follow kElementCaptions, and element() uses the row number directly as an index
    // into the scheme's elements, so the list must not be sorted or reordered.
    for (const char* caption : kElementCaptions)
        lbGroups_->addItem(tr(caption));
    (new QVBoxLayout(gbElement))->addWidget(lbGroups_);

    auto* gbSetting = new QGroupBox(tr("Setting"), this);
    gbSetting->setObjectName("gbSetting");
    cbText_ = new QtColourBox(QtColourBox::Kind::ExtendedWithCustom, gbSetting);
    cbText_->setObjectName("cbText");
    cbFon_ = new QtColourBox(QtColourBox::Kind::ExtendedWithCustom, gbSetting);
    cbFon_->setObjectName("cbFon");
    auto* lblText = new QLabel(tr("Text:"), gbSetting);
    lblText->setObjectName("lblText");
    lblText->setBuddy(cbText_);
    auto* lblFon = new QLabel(tr("Background:"), gbSetting);
    lblFon->setObjectName("lblFon");
    lblFon->setBuddy(cbFon_);
    auto box = [gbSetting](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, gbSetting);
        b->setObjectName(name);
        return b;
    };
    cbBold_ = box("cbBold", tr("Bold"));
    cbItalic_ = box("cbItalic", tr("Italic"));
    cbUnderline_ = box("cbUnderline", tr("Underlint"));
    cbStrikeOut_ = box("cbStrikeOut", tr("StrikeOut"));
    auto* setting = new QGridLayout(gbSetting);
    setting->addWidget(lblText, 0, 0);
    setting->addWidget(cbText_, 0, 1, 1, 3);
    setting->addWidget(lblFon, 1, 0);
    setting->addWidget(cbFon_, 1, 1, 1, 3);
    setting->addWidget(cbBold_, 2, 0);
    setting->addWidget(cbItalic_, 2, 1);
    setting->addWidget(cbUnderline_, 3, 0);
    setting->addWidget(cbStrikeOut_, 3, 1);

    SynSample_ = new QtCodeEditor(this);
    SynSample_->setObjectName("SynSample");
    std::string sample;
    // The line end goes before each line but the first, so the twelve lines get eleven line ends
    // and no empty line follows "END".
    for (const char* line : kSampleLines)
        sample += std::string(sample.empty() ? "" : "\r\n") + line;
    SynSample_->replaceDocument(sample);
    SynSample_->showAsSample();
    SynSample_->setEdgeColumn(kSampleEdge);
    SynSample_->setEdgeColour(Qt::lightGray);
    // The sample font with a scheme and without one (the plain text of no scheme).
    const QFont sampleFont(QStringLiteral("Courier New"), 8);
    SynSample_->setPlainFont(sampleFont);
    // Wide enough for the edge and a column beyond it (its twelve lines need no vertical
    // scroll bar at the dialog's size).
    const QFontMetrics sampleMetrics(sampleFont);
    SynSample_->setMinimumWidth(sampleMetrics.horizontalAdvance(QString(kSampleEdge + 1, QLatin1Char('M')))
                                + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    SynSample_->setTextFont(sampleFont, Qt::black);

    auto* left = new QVBoxLayout;
    left->addWidget(gbScheme);
    left->addWidget(gbElement, 1);
    left->addWidget(gbSetting);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(SynSample_, 1);

    // activated fires only for a choice made by the user. Code that calls setCurrentIndex
    // therefore has to call schemeChosen itself, as load, btnNewClick and btnDelClick do.
    connect(cbHglScheme_, &QComboBox::activated, this, &QtHglPage::schemeChosen);
    connect(btnNew_, &QPushButton::clicked, this, &QtHglPage::btnNewClick);
    connect(btnDel_, &QPushButton::clicked, this, &QtHglPage::btnDelClick);
    connect(lbGroups_, &QListWidget::currentRowChanged, this, &QtHglPage::showElement);
    connect(cbText_, &QtColourBox::colourPicked, this, [this](Colour c) {
        // A non-null element means that a scheme is selected, so selectedEntry() can be
        // dereferenced below without a further test.
        if (HighlightElement* e = element()) {
            e->foreground = c;
            // The colour was changed in list_ itself; the sample is given the scheme again to show
            // it.
            SynSample_->setHighlightScheme(list_.entry(*selectedEntry()).scheme);
        }
    });
    connect(cbFon_, &QtColourBox::colourPicked, this, [this](Colour c) {
        if (HighlightElement* e = element()) {
            e->background = c;
            SynSample_->setHighlightScheme(list_.entry(*selectedEntry()).scheme);
        }
    });
    // clicked comes from the user and not from setChecked, so filling the boxes in showElement
    // does not arrive here as an edit.
    connect(cbBold_, &QCheckBox::clicked, this, [this] { styleClicked(cbBold_, kBold); });
    connect(cbItalic_, &QCheckBox::clicked, this, [this] { styleClicked(cbItalic_, kItalic); });
    connect(cbUnderline_, &QCheckBox::clicked, this, [this] { styleClicked(cbUnderline_, kUnderline); });
    connect(cbStrikeOut_, &QCheckBox::clicked, this, [this] { styleClicked(cbStrikeOut_, kStrikeOut); });
}

void QtHglPage::setColourChooser(QtColourBox::Chooser chooser)
{
    cbText_->setChooser(chooser);
    // The first box gets a copy and the second takes the original. Moving in the first call would
    // leave nothing to pass on here.
    cbFon_->setChooser(std::move(chooser));
}

// Ends in one of two states: the current scheme selected and shown through schemeChosen, or no
// line selected and the sample without a scheme.
void QtHglPage::load(const OptionsInput& input)
{
    texts_ = input.services.messages();
    std::optional<std::size_t> selected;
    // Without a schemes folder nothing is read: list_ stays as it is and no scheme is selected.
    if (!input.schemesFolder.empty()) {
        OpenedSchemes opened = OpenSchemeList(input.schemesFolder, input.highlightScheme);
        list_ = std::move(opened.list);
        selected = opened.selected;
    }
    // Has to come before the search below, because it fills lines_.
    fillSchemes();
    if (selected) {
        // selected is an entry number, not a line. With lines_ holding 0, 2, 3 and selected being
        // 2, the line is 1. An entry that is not among the shown ones is not found and leaves the
        // box without a selection.
        const auto line = std::find(lines_.begin(), lines_.end(), *selected);
        if (line != lines_.end()) {
            cbHglScheme_->setCurrentIndex(int(line - lines_.begin()));
            schemeChosen();
            return;
        }
    }
    cbHglScheme_->setCurrentIndex(-1);
    SetPlainToolTip(*cbHglScheme_, QString());
    SynSample_->clearHighlightScheme();
}

// The choices point to this page's own list, not to a copy, so the page has to live and keep its
// list unchanged until they have been used.
void QtHglPage::apply(OptionsChoices& choices) const { choices.hgl = {&list_, selectedEntry()}; }

// The combo box gives -1 when no line is selected, and the range test also covers a line beyond
// lines_. Both give no entry, which callers have to expect.
std::optional<std::size_t> QtHglPage::selectedEntry() const
{
    const int line = cbHglScheme_->currentIndex();
    if (line < 0 || std::size_t(line) >= lines_.size())
        return std::nullopt;
    return lines_[std::size_t(line)];
}

// Rebuilds the box and lines_ together so that line n of one always matches item n of the other.
// Filling an empty box selects its first line, so each caller sets the line it wants afterwards.
void QtHglPage::fillSchemes()
{
    const QSignalBlocker block(cbHglScheme_);
    cbHglScheme_->clear();
    lines_ = list_.shown();
    for (std::size_t i : lines_) {
        // A name longer than the list is wide is shown whole in its tooltip.
        const QString name = toQ(list_.entry(i).name);
        cbHglScheme_->addItem(name);
        cbHglScheme_->setItemData(cbHglScheme_->count() - 1, PlainToolTip(name), Qt::ToolTipRole);
    }
}

// Brings the Remove button, the sample and the element controls in line with the selected scheme.
// When row 0 is already current, setCurrentRow(0) would emit nothing and the controls would keep
// the old scheme's values, so showElement is then called directly.
void QtHglPage::schemeChosen()
{
    const std::optional<std::size_t> entry = selectedEntry();
    const std::string name = entry ? list_.entry(*entry).name : std::string();
    // The chosen name whole, however narrow the list is.
    SetPlainToolTip(*cbHglScheme_, toQ(name));
    // The built-in names, exactly and with their case, cannot be removed.
    btnDel_->setEnabled(entry && std::find(kBuiltinSchemeNames.begin(), kBuiltinSchemeNames.end(), name)
                                     == kBuiltinSchemeNames.end());
    if (entry) {
        SynSample_->setHighlightScheme(list_.entry(*entry).scheme);
    } else {
        SynSample_->clearHighlightScheme();
    }
    // Choosing a scheme always returns to the first element.
    if (lbGroups_->currentRow() == 0)
        showElement();
    else
        lbGroups_->setCurrentRow(0);
}

// The pointer leads into list_, so an edit through it changes the page's copy at once. Adding or
// removing a scheme may make it invalid; callers fetch it again for each action and do not store
// it.
HighlightElement* QtHglPage::element()
{
    const std::optional<std::size_t> entry = selectedEntry();
    const int row = lbGroups_->currentRow();
    if (!entry || row < 0 || row >= kElementCount)
        return nullptr;
    return &list_.entry(*entry).scheme.elements[std::size_t(row)];
}

void QtHglPage::showElement()
{
    const HighlightElement* e = element();
    // Without a scheme or a current row the controls keep what they show, and loading_ is not
    // touched.
    if (!e)
        return;
    // The flag is clear while the controls are filled and set afterwards, and styleClicked writes
    // only while it is set. Until the first element has been shown it is clear, so no style is
    // written before then.
    loading_ = false;
    cbFon_->setColour(e->background);
    cbText_->setColour(e->foreground);
    cbBold_->setChecked(e->style & kBold);
    cbItalic_->setChecked(e->style & kItalic);
    cbUnderline_->setChecked(e->style & kUnderline);
    cbStrikeOut_->setChecked(e->style & kStrikeOut);
    loading_ = true;
}

// bit is the style flag that belongs to the box. The other flags of the element are left as they
// are.
void QtHglPage::styleClicked(QCheckBox* box, int bit)
{
    HighlightElement* e = element();
    if (!loading_ || !e)
        return;
    // Example: with bold and italic set, clearing the Bold box masks out kBold and leaves kItalic;
    // checking it again adds kBold back.
    e->style = box->isChecked() ? (e->style | bit) : (e->style & ~bit);
    SynSample_->setHighlightScheme(list_.entry(*selectedEntry()).scheme);
}

// The name comes from the asker when one is set, which lets a caller run this without a dialog on
// screen, and otherwise from Qt's input box.
void QtHglPage::btnNewClick()
{
    std::optional<std::string> name;
    if (askName_) {
        name = askName_();
    } else {
        // The title and the question are a language file's.
        QInputDialog box(this);
        box.setWindowTitle(PlainWindowTitle(toQ(texts_.newHighlight)));
        box.setInputMode(QInputDialog::TextInput);
        SetPlainLabelText(box, toQ(texts_.newHighlightName));
        if (box.exec() == QDialog::Accepted)
            name = fromQ(box.textValue());
    }
    // A cancelled question and an empty name both end here, with the list and the selection
    // unchanged.
    if (!name || name->empty())
        return;
    // When the list does not take the name, nothing is rebuilt and the current scheme stays
    // selected.
    if (!list_.add(*name))
        return;
    fillSchemes();
    // The first shown line becomes the choice. The index is set without activated being emitted,
    // hence the direct call that follows.
    cbHglScheme_->setCurrentIndex(cbHglScheme_->count() > 0 ? 0 : -1);
    schemeChosen();
}

// Removes the scheme from the page's list only. Its edits go with it, and the first remaining line
// is chosen, or none when the box is empty.
void QtHglPage::btnDelClick()
{
    const std::optional<std::size_t> entry = selectedEntry();
    if (!entry)
        return;
    // From here on the entry number and lines_ no longer match the list, so fillSchemes has to run
    // before anything asks for the selected entry.
    list_.remove(*entry);
    fillSchemes();
    cbHglScheme_->setCurrentIndex(cbHglScheme_->count() > 0 ? 0 : -1);
    schemeChosen();
}

void QtHglPage::showEvent(QShowEvent* event)
{
    // When load selected a scheme, row 0 is already current. This covers the page shown without
    // one, and it leaves a row the user picked alone when the page is shown again.
    if (lbGroups_->currentRow() < 0)
        lbGroups_->setCurrentRow(0);
    QWidget::showEvent(event);
}

} // namespace vt

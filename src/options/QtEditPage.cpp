/*
 * Builds the page's controls, fills them from the dialog's input and reads them back into the
 * choices. The constructor makes the widgets and the signal links but sets no stored values. load
 * puts the values of input.edit into the controls and keeps both fonts as they came, and apply
 * later turns the controls into a fresh EditChoices. load has to run before apply, because apply
 * builds its fonts on the two kept ones. In between, a change in either font row redraws the one
 * sample they share, and the check box for errors while typing switches its pause box on and off.
 */
#include "options/QtEditPage.h"

#include "settings/SettingsKeys.h"

#include "platform/qt/QtText.h"
#include "ui/QtColourBox.h"
#include "platform/qt/QtPlainText.h"
#include "ui/QtNumberBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vt {

namespace {

// The box belongs to its parent, which deletes it. The object name lets the widget be looked up by
// name from outside the page.
QSpinBox* numberBox(const char* name, int low, int high, QWidget* parent)
{
    auto* box = new QtNumberBox(low, high, parent);
    box->setObjectName(name);
    return box;
}

// The buddy has to exist before its label is made, so callers create the control first and then
// pass it here. A shortcut letter in a translated caption then moves the focus to that control.
QLabel* label(const char* name, const QString& caption, QWidget* buddy, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

} // namespace

// Every widget gets a parent here, so Qt deletes them all with the page and the member pointers
// own nothing. The object names are fixed strings outside tr, so they stay the same in every
// language.
QtEditPage::QtEditPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("tsEditor");

    // Selection
    auto* gbSelection = new QGroupBox(tr("Selection"), this);
    gbSelection->setObjectName("gbSelection");
    cbSelectColorB_ = new QtColourBox(QtColourBox::Kind::Standard, gbSelection);
    cbSelectColorB_->setObjectName("cbSelectColorB");
    cbSelectColorF_ = new QtColourBox(QtColourBox::Kind::Standard, gbSelection);
    cbSelectColorF_->setObjectName("cbSelectColorF");
    // The three radio buttons share gbSelection as parent, which makes them exclude each other:
    // checking one clears the other two. load relies on this and checks just one.
    rbNormal_ = new QRadioButton(tr("Normal"), gbSelection);
    rbNormal_->setObjectName("rbNormal");
    rbVertical_ = new QRadioButton(tr("Vertical"), gbSelection);
    rbVertical_->setObjectName("rbVertical");
    rbHorizontal_ = new QRadioButton(tr("Horizontal"), gbSelection);
    rbHorizontal_->setObjectName("rbHorizontal");
    auto* selection = new QGridLayout(gbSelection);
    selection->addWidget(label("lblSelectColorB", tr("Background color:"), cbSelectColorB_, gbSelection), 0, 0);
    selection->addWidget(cbSelectColorB_, 0, 1);
    selection->addWidget(label("lblSelectColorF", tr("Char Color:"), cbSelectColorF_, gbSelection), 1, 0);
    selection->addWidget(cbSelectColorF_, 1, 1);
    auto* shapes = new QVBoxLayout;
    shapes->addWidget(rbNormal_);
    shapes->addWidget(rbVertical_);
    shapes->addWidget(rbHorizontal_);
    // The shapes stand in the third column and span both colour rows.
    selection->addLayout(shapes, 0, 2, 2, 1);

    // Tabs
    auto* gbTabs = new QGroupBox(tr("Tabs"), this);
    gbTabs->setObjectName("gbTabs");
    seTab_ = numberBox("seTab", 1, 50, gbTabs);
    auto* tabs = new QHBoxLayout(gbTabs);
    tabs->addWidget(label("lblTab", tr("Tab Stops:"), seTab_, gbTabs));
    tabs->addWidget(seTab_);
    tabs->addStretch();

    // Fonts
    auto* gbFonts = new QGroupBox(tr("Fonts"), this);
    gbFonts->setObjectName("gbFonts");
    cbFontW_ = new QComboBox(gbFonts);
    cbFontW_->setObjectName("cbFontW");
    seFontSizeW_ = numberBox("seFontSizeW", 2, 20, gbFonts);
    cbFontD_ = new QComboBox(gbFonts);
    cbFontD_->setObjectName("cbFontD");
    seFontSizeD_ = numberBox("seFontSizeD", 2, 20, gbFonts);
    lblAnsiFont_ = label("lblAnsiFont", tr("ANSI:"), cbFontW_, gbFonts);
    lblAsciiFont_ = label("lblAsciiFont", tr("ASCII:"), cbFontD_, gbFonts);
    // The sample is a literal outside tr, so it reads the same in every language.
    pnlSample_ = new QLabel(QStringLiteral("abc ABC 123 ;/,"), gbFonts);
    pnlSample_->setObjectName("pnlSample");
    pnlSample_->setAlignment(Qt::AlignCenter);
    pnlSample_->setFrameShape(QFrame::StyledPanel);
    pnlSample_->setMinimumHeight(48);
    auto* fonts = new QGridLayout(gbFonts);
    fonts->addWidget(lblAnsiFont_, 0, 0);
    fonts->addWidget(cbFontW_, 0, 1);
    fonts->addWidget(seFontSizeW_, 0, 2);
    fonts->addWidget(lblAsciiFont_, 1, 0);
    fonts->addWidget(cbFontD_, 1, 1);
    fonts->addWidget(seFontSizeD_, 1, 2);
    fonts->addWidget(pnlSample_, 2, 0, 1, 3);
    fonts->setColumnStretch(1, 1);

    // Edge
    auto* gbEdge = new QGroupBox(tr("Edge"), this);
    gbEdge->setObjectName("gbEdge");
    // The lowest position is 1, so "no edge" cannot be entered as a number here; cbEdgeEnable_
    // carries that state.
    seEdgePosition_ = numberBox("seEdgePosition", 1, 200, gbEdge);
    cbEdge_ = new QtColourBox(QtColourBox::Kind::Standard, gbEdge);
    cbEdge_->setObjectName("cbEdge");
    cbEdgeEnable_ = new QCheckBox(tr("Show"), gbEdge);
    cbEdgeEnable_->setObjectName("cbEdgeEnable");
    auto* edge = new QHBoxLayout(gbEdge);
    edge->addWidget(label("lblEdgePosition", tr("Position: "), seEdgePosition_, gbEdge));
    edge->addWidget(seEdgePosition_);
    edge->addWidget(label("lblEdgeColor", tr("Color:"), cbEdge_, gbEdge));
    edge->addWidget(cbEdge_);
    edge->addWidget(cbEdgeEnable_);
    edge->addStretch();

    // Files
    auto* gbFiles = new QGroupBox(tr("Files"), this);
    gbFiles->setObjectName("gbFiles");
    cbKeepLineEnds_ = new QCheckBox(tr("Keep the line ends a file has"), gbFiles);
    cbKeepLineEnds_->setObjectName("cbKeepLineEnds");
    SetPlainToolTip(*cbKeepLineEnds_, tr("On: a file is saved with the line ends it has, every line as it stands; new "
                                         "lines get the line end most of its lines have. Off: every file is saved with "
                                         "the line ends of new files."));
    // The order of the two entries matters: load and apply both take index 1 as CR LF, so a new
    // entry belongs after them.
    cbNewLineEnds_ = new QComboBox(gbFiles);
    cbNewLineEnds_->setObjectName("cbNewLineEnds");
    // The names of the line ends are the same in every language.
    cbNewLineEnds_->addItems({QStringLiteral("LF"), QStringLiteral("CR LF")});
    auto* files = new QGridLayout(gbFiles);
    files->addWidget(cbKeepLineEnds_, 0, 0, 1, 3);
    files->addWidget(label("lblNewLineEnds", tr("Line ends of new files:"), cbNewLineEnds_, gbFiles), 1, 0);
    files->addWidget(cbNewLineEnds_, 1, 1);
    files->setColumnStretch(2, 1);

    // Errors while typing
    auto* gbCheck = new QGroupBox(tr("Errors while typing"), this);
    gbCheck->setObjectName("gbCheck");
    cbCheckWhileTyping_ = new QCheckBox(tr("Mark errors while typing"), gbCheck);
    cbCheckWhileTyping_->setObjectName("cbCheckWhileTyping");
    SetPlainToolTip(*cbCheckWhileTyping_,
                    tr("After a pause in typing, the assembler of the current scheme (nasm, yasm, GNU as or fasm) "
                       "checks a copy of the text in a folder of the program's own. Your files, the logs and the "
                       "messages list are not touched."));
    // The limits come from the settings constants, not from numbers written here, so a change
    // there reaches this box too.
    seCheckPause_ = numberBox("seCheckPause", setting_default::CheckPauseLeastMs, setting_default::CheckPauseMostMs,
                              gbCheck);
    seCheckPause_->setSingleStep(100);
    // The label has no member. The lambda below holds its pointer by value, which stays valid
    // because label and check box are both children of gbCheck.
    auto* lblCheckPause = label("lblCheckPause", tr("Pause before a check (ms):"), seCheckPause_, gbCheck);
    auto* check = new QGridLayout(gbCheck);
    check->addWidget(cbCheckWhileTyping_, 0, 0, 1, 3);
    check->addWidget(lblCheckPause, 1, 0);
    check->addWidget(seCheckPause_, 1, 1);
    check->setColumnStretch(2, 1);
    // The pause means something only while the checks are on.
    connect(cbCheckWhileTyping_, &QCheckBox::toggled, this, [this, lblCheckPause](bool on) {
        // This runs only when the check box changes state; setting it to the state it already has
        // emits nothing, which is why load toggles it.
        seCheckPause_->setEnabled(on);
        lblCheckPause->setEnabled(on);
    });
    // Typing
    auto* gbTyping = new QGroupBox(tr("Typing"), this);
    gbTyping->setObjectName("gbTyping");
    cbCompletion_ = new QCheckBox(tr("Offer completions"), gbTyping);
    cbCompletion_->setObjectName("cbCompletion");
    SetPlainToolTip(*cbCompletion_, tr("After two letters of a word, and on Ctrl+Space, a list under the caret offers "
                                       "the names of the object tree, the instructions, the registers and the directives "
                                       "that begin so; Enter or Tab takes one, Esc closes the list."));
    auto* typing = new QHBoxLayout(gbTyping);
    typing->addWidget(cbCompletion_);
    typing->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbSelection);
    auto* middle = new QHBoxLayout;
    middle->addWidget(gbTabs);
    // The stretch of 1 gives spare width to the edge group, while the tabs group keeps its own
    // width.
    middle->addWidget(gbEdge, 1);
    layout->addLayout(middle);
    layout->addWidget(gbFonts);
    layout->addWidget(gbFiles);
    layout->addWidget(gbCheck);
    layout->addWidget(gbTyping);
    // Takes up the spare height, so the groups stay together at the top of the page.
    layout->addStretch();

    // The sample shows the font list's font and size box's size as they change.
    connect(cbFontW_, &QComboBox::currentIndexChanged, this, [this] { showSample(cbFontW_, seFontSizeW_); });
    // These signals also fire when code changes a value, not just the user, so load has to block
    // them while it fills the font controls.
    connect(seFontSizeW_, &QSpinBox::valueChanged, this, [this] { showSample(cbFontW_, seFontSizeW_); });
    connect(cbFontD_, &QComboBox::currentIndexChanged, this, [this] { showSample(cbFontD_, seFontSizeD_); });
    connect(seFontSizeD_, &QSpinBox::valueChanged, this, [this] { showSample(cbFontD_, seFontSizeD_); });
}

// Fills every control from the input and can run again on the same page: the font lists are
// cleared first and the kept fonts are replaced.
void QtEditPage::load(const OptionsInput& input)
{
    const EditChoices& e = input.edit;
    cbSelectColorB_->setColour(e.selectionBackground);
    cbSelectColorF_->setColour(e.selectionForeground);
    (e.selectionMode == "smLine" ? rbHorizontal_ : e.selectionMode == "smColumn" ? rbVertical_ : rbNormal_)
        ->setChecked(true);
    seTab_->setValue(e.tabWidth);
    // With the edge off the position shows 1.
    seEdgePosition_->setValue(e.edgeColumn > 0 ? e.edgeColumn : 1);
    // A column of 80 shows 80 with the box checked; a column of 0 shows 1 with the box clear, and
    // apply turns that back into 0.
    cbEdgeEnable_->setChecked(e.edgeColumn > 0);
    cbEdge_->setColour(e.edgeColour);
    cbKeepLineEnds_->setChecked(e.keepLineEnds);
    cbNewLineEnds_->setCurrentIndex(e.newFilesCrLf ? 1 : 0);
    // Set twice so that the pause's enabled state follows even when the box keeps its state.
    cbCheckWhileTyping_->setChecked(!e.checkWhileTyping);
    // Example: a new box is clear and the value is false. The first call checks it, this one
    // clears it again, and that change emits toggled(false), which disables the pause and its
    // label.
    cbCheckWhileTyping_->setChecked(e.checkWhileTyping);
    seCheckPause_->setValue(e.checkPauseMs);
    cbCompletion_->setChecked(e.completion);

    // chosenFont starts from these copies, so whatever a FontSpec holds besides name and size
    // returns unchanged from apply. Without a font in the input the base is a default FontSpec.
    ansiBefore_ = e.ansiFont.value_or(FontSpec{});
    asciiBefore_ = e.asciiFont.value_or(FontSpec{});
    QStringList names;
    for (const std::string& name : input.fontNames)
        names << toQ(name);
    // Adding names to an empty list makes the first one current, which would redraw the sample
    // with a font nobody chose. The blocker holds that back, and select then sets the real line.
    for (QComboBox* list : {cbFontW_, cbFontD_}) {
        const QSignalBlocker block(list);
        list->clear();
        list->addItems(names);
    }
    // A font that is not installed leaves its list without a selection.
    auto select = [](QComboBox* list, QSpinBox* size, const FontSpec& font) {
        const QSignalBlocker blockList(list);
        const QSignalBlocker blockSize(size);
        // MatchFixedString ignores case, so "courier new" finds "Courier New", and apply then
        // returns the list's spelling. A missing name gives -1, which clears the selection.
        list->setCurrentIndex(list->findText(toQ(font.name), Qt::MatchFixedString));
        size->setValue(font.size);
    };
    select(cbFontW_, seFontSizeW_, ansiBefore_);
    select(cbFontD_, seFontSizeD_, asciiBefore_);
    // The changes above were made with signals blocked, so the sample is drawn once here, and it
    // opens with the ANSI font.
    showSample(cbFontW_, seFontSizeW_);

    // Without the language's encoding switch only the ANSI font can be chosen.
    const bool ascii = input.encodingSwitch;
    // The ASCII row is only hidden. Its controls are filled all the same, so apply still returns
    // the ASCII font that was loaded. The ANSI label goes too, as one row needs no name to tell it
    // apart.
    for (QWidget* w : std::initializer_list<QWidget*>{lblAnsiFont_, lblAsciiFont_, cbFontD_, seFontSizeD_})
        w->setVisible(ascii);
}

// Builds the font to return from the loaded one, replacing only name and size.
std::optional<FontSpec> QtEditPage::chosenFont(const QComboBox* list, const QSpinBox* size,
                                               const FontSpec& before) const
{
    // With nothing selected, as when the loaded font is not installed, there is no name to return,
    // so the result is empty and the size box's value is dropped with it.
    if (list->currentIndex() < 0)
        return std::nullopt;
    FontSpec font = before;
    font.name = fromQ(list->currentText());
    font.size = size->value();
    return font;
}

// Starts from the font the sample has now. With no line selected the family therefore stays as
// last shown and only the size changes.
void QtEditPage::showSample(const QComboBox* list, const QSpinBox* size)
{
    QFont font = pnlSample_->font();
    if (list->currentIndex() >= 0)
        font.setFamily(list->currentText());
    // setPointSize needs a size above 0; the size boxes are made with 2 as their lowest value.
    font.setPointSize(size->value());
    pnlSample_->setFont(font);
}

// Replaces choices.edit as a whole. A field of EditChoices that is not filled here reaches the
// caller with its default, so a new control needs a line both here and in load.
void QtEditPage::apply(OptionsChoices& choices) const
{
    EditChoices e;
    e.selectionBackground = cbSelectColorB_->colour();
    e.selectionForeground = cbSelectColorF_->colour();
    // The reverse of the mapping in load. load shows any mode other than "smLine" and "smColumn"
    // as Normal, so an unknown string comes back from here as "smNormal".
    e.selectionMode = rbHorizontal_->isChecked() ? "smLine" : rbVertical_->isChecked() ? "smColumn" : "smNormal";
    e.tabWidth = seTab_->value();
    // The position counts only while "Show" is checked: 80 gives 80 when checked and 0 when clear.
    // The number itself does not survive OK with the edge off.
    e.edgeColumn = cbEdgeEnable_->isChecked() ? seEdgePosition_->value() : 0;
    e.edgeColour = cbEdge_->colour();
    // Either font may be empty, which means that its list has no selection, not that a default
    // font was chosen.
    e.ansiFont = chosenFont(cbFontW_, seFontSizeW_, ansiBefore_);
    e.asciiFont = chosenFont(cbFontD_, seFontSizeD_, asciiBefore_);
    e.keepLineEnds = cbKeepLineEnds_->isChecked();
    e.newFilesCrLf = cbNewLineEnds_->currentIndex() == 1;
    e.checkWhileTyping = cbCheckWhileTyping_->isChecked();
    // Read even when the box is disabled, so switching the checks off does not lose the pause.
    e.checkPauseMs = seCheckPause_->value();
    e.completion = cbCompletion_->isChecked();
    choices.edit = e;
}

} // namespace vt

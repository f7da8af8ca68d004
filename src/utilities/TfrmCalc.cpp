#include "utilities/TfrmCalc.h"

#include "ui/HelpTopics.h"
#include "utilities/unitMath.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {

namespace {

// In the order of the lines that baseList adds, because the selected index picks the base from
// here.
constexpr int kBases[] = {2, 8, 10, 16};

QComboBox* baseList(const char* name, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    for (const char* line : {"2 (bin)", "8 (oct)", "10 (dec)", "16 (hex)"})
        list->addItem(QString::fromLatin1(line));
    list->setCurrentIndex(0);
    return list;
}

bool validFor(int base, std::string_view digits)
{
    switch (base) {
    case 2: return IsBinary(digits);
    case 8: return IsOctal(digits);
    case 10: return IsDecimal(digits);
    default: return IsHex(digits);
    }
}

} // namespace

TfrmCalc::TfrmCalc(DialogServices services, QWidget* parent)
    : TfrmDialog(std::move(services), help_context::NumberSystems, parent)
{
    setObjectName("frmCalc");
    setWindowFlag(Qt::Tool);
    setWindowTitle(QStringLiteral("Nym.systems"));
    setSizeGripEnabled(true);

    auto* gbSource = new QGroupBox(QStringLiteral("Source"), this);
    gbSource->setObjectName("gbSource");
    cbSource_ = baseList("cbSource", gbSource);
    eSource_ = new QLineEdit(QStringLiteral("0"), gbSource);
    eSource_->setObjectName("eSource");
    // The limit also cuts pasted text, so a conversion gets at most kMaxDigits digits.
    eSource_->setMaxLength(kMaxDigits);
    auto* sourceRow = new QHBoxLayout(gbSource);
    sourceRow->addWidget(cbSource_);
    sourceRow->addWidget(eSource_, 1);

    auto* gbDest = new QGroupBox(QStringLiteral("Destanation"), this);
    gbDest->setObjectName("gbDest");
    cbDest_ = baseList("cbDest", gbDest);
    eDest_ = new QLineEdit(QStringLiteral("0"), gbDest);
    eDest_->setObjectName("eDest");
    eDest_->setReadOnly(true);
    auto* destRow = new QHBoxLayout(gbDest);
    destRow->addWidget(cbDest_);
    destRow->addWidget(eDest_, 1);

    auto* OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbSource);
    layout->addWidget(gbDest);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(420, sizeHint().height());

    // Connected last, when both lists and both fields that recompute() uses exist. The starting
    // "0" is right in each base, so no first run is needed.
    connect(eSource_, &QLineEdit::textChanged, this, &TfrmCalc::recompute);
    connect(cbSource_, &QComboBox::currentIndexChanged, this, &TfrmCalc::recompute);
    connect(cbDest_, &QComboBox::currentIndexChanged, this, &TfrmCalc::recompute);
    eSource_->setFocus();
}

void TfrmCalc::recompute()
{
    // A list without a selection reports -1, which is raised to 0 and counts as binary.
    const int from = kBases[std::max(0, cbSource_->currentIndex())];
    const int to = kBases[std::max(0, cbDest_->currentIndex())];
    const QString text = eSource_->text();
    const std::string digits = text.toStdString();
    // Also reached when the base changes under a valid number: "FF" is reset as soon as the source
    // becomes binary.
    if (!validFor(from, digits)) {
        // The whole field goes, whatever was typed or pasted; its change comes back here.
        eSource_->setText(QStringLiteral("0"));
        // Setting the text has already run recompute() again with "0", which wrote the result;
        // going on would convert the rejected digits.
        return;
    }
    // Equal bases copy the text as typed, leading zeros and letter case included. Otherwise "FF"
    // from 16 to 2 gives "11111111".
    eDest_->setText(from == to ? text : QString::fromStdString(ConvertBase(digits, from, to)));
    eDest_->setCursorPosition(0);  // a long result is read from its first digit
}

} // namespace vt

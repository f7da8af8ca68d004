/*
 * Builds the About box in its constructor: the widgets first, then the nested layouts that place
 * them. The two links share a small label class that changes colour under the mouse and runs a
 * stored callback, which passes the address to the openUrl function given by the caller. The
 * dialog itself never opens anything.
 */
#include "app/TfrmAbout.h"

#include "platform/qt/QtText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vt {

namespace {

// A link label: black text that turns blue while the mouse is over it; a click opens it.
class LinkLabel : public QLabel {
public:
    LinkLabel(const QString& text, std::function<void()> click, QWidget* parent)
        : QLabel(text, parent), click_(std::move(click))
    {
        setCursor(Qt::PointingHandCursor);
        setColour(Qt::black);
    }

protected:
    void enterEvent(QEnterEvent*) override { setColour(Qt::blue); }
    void leaveEvent(QEvent*) override { setColour(Qt::black); }
    // The click runs on release; the test is needed because calling an empty std::function throws.
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (click_)
            click_();
    }

private:
    void setColour(const QColor& colour)
    {
        // Changes a copy of the current palette, so that the label's other colours stay as they
        // are.
        QPalette p = palette();
        p.setColor(QPalette::WindowText, colour);
        setPalette(p);
    }
    std::function<void()> click_;
};

} // namespace

TfrmAbout::TfrmAbout(const std::string& version, const std::string& webSite, const std::string& supportMail,
                     std::function<void(const std::string&)> openUrl, DialogServices services, QWidget* parent)
    : TfrmDialog(std::move(services), std::nullopt, parent)
{
    setObjectName("frmAbout");
    setWindowTitle(tr("About Veltrano"));

    auto* picture = new QLabel(this);
    picture->setObjectName("imgLogo");
    picture->setPixmap(QPixmap(":/icons/veltrano.png"));
    picture->setAlignment(Qt::AlignTop);

    auto* versionLabel = new QLabel(toQ(version), this);
    versionLabel->setObjectName("lblVersion");
    // The label's own font is copied and made bold, which keeps the desktop's family and size.
    QFont bold = versionLabel->font();
    bold.setBold(true);
    versionLabel->setFont(bold);
    auto* maker = new QLabel(tr("Tellurix"), this);
    maker->setObjectName("lblMaker");

    auto* cptWeb = new QLabel(tr("Www:"), this);
    cptWeb->setObjectName("cptWeb");
    // The lambda holds copies of openUrl and the address, since the constructor's parameters are
    // gone by the time the link is clicked.
    web_ = new LinkLabel(toQ(webSite), [openUrl, webSite] { openUrl(webSite); }, this);
    web_->setObjectName("lblWeb");
    auto* cptSupport = new QLabel(tr("Support:"), this);
    cptSupport->setObjectName("cptSupport");
    // The label shows the bare address; the "mailto:" prefix is added only for the desktop, which
    // picks the mail program by it.
    support_ = new LinkLabel(toQ(supportMail), [openUrl, supportMail] { openUrl("mailto:" + supportMail); }, this);
    support_->setObjectName("lblSupport");
    auto* cptRights = new QLabel(tr("Copyright (C) 2026 Tellurix. Free software under the GNU GPL, "
                                    "version 3 or later. There is NO WARRANTY."),
                                 this);
    cptRights->setObjectName("cptRights");
    // Without wrapping, this long line would not fit the fixed width set at the end.
    cptRights->setWordWrap(true);

    auto* btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName("btnOK");
    // The default button also answers the Enter key.
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* links = new QGridLayout;
    links->addWidget(cptWeb, 0, 0);
    links->addWidget(web_, 0, 1);
    links->addWidget(cptSupport, 1, 0);
    links->addWidget(support_, 1, 1);
    // The second column takes the spare width, so the captions stay narrow and the links line up
    // beside them.
    links->setColumnStretch(1, 1);

    auto* text = new QVBoxLayout;
    text->addWidget(versionLabel);
    text->addWidget(maker);
    text->addLayout(links);
    text->addWidget(cptRights);
    // Takes up spare height below the text, so the lines stay together at the top, level with the
    // picture.
    text->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);

    // Constructed on the dialog, this layout becomes its own, and the nested layouts added to it
    // are then owned through it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Only the width is fixed; the height is left to the layout and so follows the wrapped text
    // and the font.
    setFixedWidth(420);
}

} // namespace vt

#pragma once

#include "localisation/MessageTexts.h"
// The help window: a browser for the HTML help pages with Contents, Back and Forward. It has
// no owner window, so it stays open beside the program and its dialogs; it closes with the
// main window and does not keep the program running.

#include "ui/HelpTopics.h"

#include <QWidget>

#include <array>

class QAction;
class QTextBrowser;

namespace vt {

class QtHelpWindow : public QWidget, public HelpViewer {
    Q_OBJECT

public:
    explicit QtHelpWindow(QWidget* parent = nullptr);

    void showPage(const std::string& path) override;
    // The window's title and buttons in the language in use.
    void setCaptions(const MessageTexts& texts);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
    QString contents_;
    QString title_;
    QString titleAfterPage_;
    void showTitle();
    static void setButtonCaption(QAction& action, const std::string& caption);
    // The toolbar's buttons: Contents, Back, Forward.
    std::array<QAction*, 3> buttons_{};
};

} // namespace vt

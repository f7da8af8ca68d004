#pragma once
// The status bar of the main window: nine panels, the caret, lock and mode panels kept up to
// date by the 80 ms refresh, the others set by the settings and the encoding commands.

#include "app/StatusPanels.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <array>
#include <optional>
#include <string>

class QLabel;
class QStatusBar;

namespace vt {

class QtStatusBar : public QObject {
public:
    static constexpr int kPanels = 9;

    explicit QtStatusBar(QStatusBar& bar);

    // Shows the refreshed panels; panels whose text is unchanged are not touched.
    void show(const StatusPanels& now);
    void setText(int panel, const std::string& text);
    QString text(int panel) const;
    QLabel* panel(int panel) const { return panels_[std::size_t(panel)]; }

    // While a tool or the program runs: what runs ("Assembling..."), the seconds so far and
    // the key that stops it, as the bar's message, counted up by a clock; an empty text ends it.
    void showActivity(const QString& what);
    // The panel of the checks while typing, right of the line ends: "Checking...", the counts
    // of the last check, or why it stopped; hidden while the text is empty.
    void showCheck(const QString& text);
    QLabel* checkPanel() const { return check_; }
    // The panel of the selection's size from the build's listing ("37 bytes in 9 lines"),
    // left of the line ends; hidden while the text is empty.
    void showListingSize(const QString& text);
    QLabel* listingPanel() const { return listing_; }
    // The activity's line: the first "%s" takes the activity, the second its seconds.
    void setActivityFormat(std::string format) { activityFormat_ = std::move(format); }

private:
    // Shown while it holds a text and no message covers the panels; with a message it comes
    // back with them.
    void showWhileText(QLabel& panel);

    QStatusBar& bar_;
    std::array<QLabel*, kPanels> panels_{};
    QLabel* check_ = nullptr;
    QLabel* listing_ = nullptr;
    std::optional<StatusPanels> shown_;
    QString activity_;
    std::string activityFormat_ = "%s %s s - Shift+F10 stops it";
    QElapsedTimer activityClock_;
    QTimer* activityTimer_ = nullptr;
    void showActivityTime();
};

} // namespace vt

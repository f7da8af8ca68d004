#pragma once
// The Options dialog "Settings": a frame of six pages, "&OK" and "Cancel". Each page is built
// by its own subsystem behind OptionsPage; the frame loads them when it opens, collects their
// choices on OK and lets them undo their in-place edits on Cancel. What OK does with the
// choices is ApplyOptions, run by the caller after the dialog was accepted.

#include "options/OptionsApply.h"
#include "ui/OptionsPage.h"
#include "ui/TfrmDialog.h"

#include <vector>

class QTabWidget;

namespace vt {

class TfrmOptions : public TfrmDialog {
    Q_OBJECT

public:
    explicit TfrmOptions(OptionsInput input, QWidget* parent = nullptr);
    ~TfrmOptions() override;

    // Valid after the dialog was accepted.
    const OptionsChoices& choices() const { return choices_; }
    QTabWidget* pages() const { return pages_; }

    // The help of the page in front.
    std::optional<int> helpContext() const override;

    void btnOKClick();
    void btnCancelClick();

protected:
    // Enter anywhere acts as OK, Esc as Cancel.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window's close box acts as Cancel.
    void reject() override;

private:
    // The next page in order: its tab, loaded from the input.
    void addPage(OptionsPage* page);
    // Makes the dialog watch the keys of a widget and of everything later placed in it.
    void watchKeys(QObject* object);

    OptionsInput input_;
    std::vector<OptionsPage*> pageList_;  // owned by their tabs
    OptionsChoices choices_;
    QTabWidget* pages_ = nullptr;
};

} // namespace vt

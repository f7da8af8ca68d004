#pragma once
// What every dialog of the program shares: F1 opens the dialog's help page, the captions are
// handed to the language layer each time the dialog is shown, a dialog with an owner blocks
// only its owner's windows, so the help window stays usable beside it, and a dialog fits the
// screen it opens on: one that needs more room is made smaller and its contents scroll.

#include "localisation/MessageTexts.h"

#include <QDialog>

#include <functional>
#include <optional>

class QScreen;
class QWidget;

namespace vt {

// What the program gives each dialog it opens.
struct DialogServices {
    // Shows the help page of a help context; empty: F1 does nothing.
    std::function<void(int context)> showHelp;
    // Sets the captions of a window's controls by their object names, in the language in use;
    // empty: the built-in captions stay.
    std::function<void(QWidget& window)> applyCaptions;
    // The message texts in the language in use; null: the built-in ones.
    const MessageTexts* texts = nullptr;

    const MessageTexts& messages() const
    {
        static const MessageTexts builtIn;
        return texts ? *texts : builtIn;
    }
};

class TfrmDialog : public QDialog {
    Q_OBJECT

public:
    // helpContext: the page F1 opens; none: F1 does nothing.
    TfrmDialog(DialogServices services, std::optional<int> helpContext, QWidget* parent = nullptr);

    const DialogServices& services() const { return services_; }

    // The help context F1 opens now.
    virtual std::optional<int> helpContext() const { return helpContext_; }
    // F1: the help page of helpContext(), when there is help.
    void openHelp();

protected:
    // F1 without Ctrl, Alt or Meta, from any control that leaves it alone.
    void keyPressEvent(QKeyEvent* event) override;
    // Each show hands the captions to the language layer, then fits the dialog to the screen.
    void showEvent(QShowEvent* event) override;
    // At each show, once the captions are set and before the dialog is sized: a dialog whose
    // layout follows its captions' widths sets it here.
    virtual void captionsApplied() {}

private:
    QScreen* targetScreen() const;
    // The window frame's widths, the owner's while this one's are not known yet.
    QMargins frameMargins() const;
    // Smaller than the screen's free area, with scrolling contents when it needs more.
    void fitScreen();
    // The frame moved into the screen's free area.
    void keepOnScreen();

    DialogServices services_;
    std::optional<int> helpContext_;
    bool scrolls_ = false;  // the contents were put into scroll areas
};

} // namespace vt

#pragma once
// The editor's settings as the settings steps apply them: selection colours, the edge, tabs,
// the selection shape, and the fonts of the editor, its margins and the messages list.

#include "settings/SettingsPorts.h"

#include <functional>

class QAction;
class QFont;

namespace vt {

class QtCodeEditor;

class QtEditorSettings : public EditorSettingsPort {
public:
    // logFont gives the messages list the editor's font; the two actions are the Edit menu's
    // encoding commands.
    QtEditorSettings(QtCodeEditor& editor, std::function<void(const QFont&)> logFont,
                     QAction& enterWin, QAction& enterDos)
        : editor_(editor), logFont_(std::move(logFont)), enterWin_(enterWin), enterDos_(enterDos)
    {
    }

    void setSelectionBackground(Colour colour) override;
    void setSelectionForeground(Colour colour) override;
    Colour selectionBackground() const override { return selectionBackground_; }
    Colour selectionForeground() const override { return selectionForeground_; }
    Colour editorBackground() const override { return colours::clWhite; }
    void setEdgeColumn(int column) override;
    void setTabWidth(int width) override;
    void setEdgeColour(Colour colour) override;
    // What the Edit page of the Options dialog shows: the values last given.
    int edgeColumn() const { return edgeColumn_; }
    int tabWidth() const { return tabWidth_; }
    Colour edgeColour() const { return edgeColour_; }
    void setSelectionMode(SelectionMode mode) override;
    void setEditorAndLogFont(const FontSpec& font) override;
    void selectEncoding(InputEncoding encoding, const FontSpec& font) override;

    // The editor takes the font of an encoding and shows its bytes in that font's code page;
    // returns the font.
    QFont showFont(InputEncoding which, const FontSpec& font);
    InputEncoding shownFont() const { return shownFont_; }
    // The check marks of the two Enter commands, and the encoding they show.
    void showChecks(InputEncoding encoding);
    InputEncoding checkedEncoding() const { return checked_; }

private:
    QFont setEditorFont(const FontSpec& font);

    QtCodeEditor& editor_;
    std::function<void(const QFont&)> logFont_;
    QAction& enterWin_;
    QAction& enterDos_;
    Colour selectionBackground_ = colours::clSilver;
    Colour selectionForeground_ = colours::clBlack;
    InputEncoding shownFont_ = InputEncoding::Ansi;
    InputEncoding checked_ = InputEncoding::Ansi;
    int edgeColumn_ = 80;
    int tabWidth_ = 3;
    Colour edgeColour_ = colours::clSilver;
};

} // namespace vt

/*
 * Stands in for seven settings interfaces at once, with no real window behind it. A test fills the
 * fields with a starting state and hands the object to a settings step, which reaches it through
 * the ports. Commands change the matching field first and then append a text to one shared list,
 * while the const queries read the fields and leave no trace in that list. A test can therefore
 * check the final state and the order of the commands separately.
 */
#pragma once
// The main window as the settings steps see it: state in plain fields, and every command
// that changes something recorded in order ("setTabWidth 3", "windowDefaults").

#include "settings/SettingsPorts.h"
#include "settings/TextForms.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vt::test {

class FakeSettingsHost : public EditorSettingsPort,
                         public PanelSettingsPort,
                         public WindowSettingsPort,
                         public RecentFilesPort,
                         public StatusSettingsPort,
                         public SchemeSettingsPort,
                         public FontList {
public:
    // The settings steps see one object through all its ports.
    operator SettingsPorts() { return {*this, *this, *this, *this, *this, *this, *this}; }

    // An entry is the command name, followed for most commands by the arguments after a blank.
    // Tests compare these texts whole, so a changed format breaks their expected lists.
    // setRecentFiles and setSelectionMode enter the name alone; their arguments are found in
    // recent and mode.
    std::vector<std::string> calls;

    Colour selBackground = 0, selForeground = 0, background = colours::clWhite, edgeColour = 0;
    // -1 means that no command has set the value yet; a load from an empty store is expected to
    // bring 80 and 3.
    int edgeColumn = -1, tabWidth = -1;
    SelectionMode mode = SelectionMode::Normal;
    bool messagesShown = true, treeShown = true;
    int logHeight = 100, treeWidth = 150;
    std::vector<std::string> recent;
    WindowRect rect{10, 20, 300, 200};
    bool maximized = false;
    int screenW = 1920, screenH = 1080;
    std::set<std::string> fonts{"Courier New", "Terminal"};
    std::string fallbackFont = "DejaVu Sans Mono";
    FontSpec editorFont;
    InputEncoding encoding = InputEncoding::Ansi;
    // Reading a panel with [] adds an empty text if the panel was never written, so an empty
    // result cannot tell a cleared panel from an untouched one; calls can.
    std::map<int, std::string> status;
    int schemeIndex = 0;

    // The match covers the whole text, arguments included: "setTabWidth" finds nothing where
    // "setTabWidth 3" was recorded.
    int count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }

    void setSelectionBackground(Colour c) override { selBackground = c; record("setSelectionBackground " + ColourToText(c)); }
    void setSelectionForeground(Colour c) override { selForeground = c; record("setSelectionForeground " + ColourToText(c)); }
    Colour selectionBackground() const override { return selBackground; }
    Colour selectionForeground() const override { return selForeground; }
    Colour editorBackground() const override { return background; }
    void setEdgeColumn(int c) override { edgeColumn = c; record("setEdgeColumn " + std::to_string(c)); }
    void setTabWidth(int w) override { tabWidth = w; record("setTabWidth " + std::to_string(w)); }
    void setEdgeColour(Colour c) override { edgeColour = c; record("setEdgeColour " + ColourToText(c)); }
    void setSelectionMode(SelectionMode m) override { mode = m; record("setSelectionMode"); }

    // Two calls cancel out in the field, so a test that must know whether a toggle happened counts
    // the calls.
    void toggleMessagesPanel() override { messagesShown = !messagesShown; record("toggleMessagesPanel"); }
    void toggleObjectTree() override { treeShown = !treeShown; record("toggleObjectTree"); }
    bool messagesChecked() const override { return messagesShown; }
    bool objectTreeChecked() const override { return treeShown; }
    int logPanelHeight() const override { return logHeight; }
    void setLogPanelHeight(int h) override { logHeight = h; record("setLogPanelHeight " + std::to_string(h)); }
    int objectTreeWidth() const override { return treeWidth; }
    void setObjectTreeWidth(int w) override { treeWidth = w; record("setObjectTreeWidth " + std::to_string(w)); }

    void setRecentFiles(const std::vector<std::string>& files) override { recent = files; record("setRecentFiles"); }
    std::vector<std::string> recentFiles() const override { return recent; }

    WindowRect windowRect() const override { return rect; }
    void setWindowLeft(int v) override { rect.left = v; record("setWindowLeft " + std::to_string(v)); }
    void setWindowTop(int v) override { rect.top = v; record("setWindowTop " + std::to_string(v)); }
    void setWindowWidth(int v) override { rect.width = v; record("setWindowWidth " + std::to_string(v)); }
    void setWindowHeight(int v) override { rect.height = v; record("setWindowHeight " + std::to_string(v)); }
    // Window > Defaults: a normal window of 640 x 500, centred.
    void windowDefaults() override
    {
        // Clearing the flag here means that maximizeWindow has to come after windowDefaults to
        // have a lasting effect.
        maximized = false;
        // On the 1920 x 1080 screen this gives left (1920 - 640) / 2 = 640 and top (1080 - 500) /
        // 2 = 290.
        rect = {(screenW - 640) / 2, (screenH - 500) / 2, 640, 500};
        record("windowDefaults");
    }
    // rect is left alone, so it goes on holding the bounds the window returns to when it is no
    // longer maximized.
    void maximizeWindow() override { maximized = true; record("maximizeWindow"); }
    bool windowMaximized() const override { return maximized; }
    int screenWidth() const override { return screenW; }
    int screenHeight() const override { return screenH; }

    std::string installedFont(const std::string& name) const override { return fonts.count(name) ? name : ""; }
    std::string fixedPitchFallback() const override { return fallbackFont; }
    void setEditorAndLogFont(const FontSpec& f) override
    {
        editorFont = f;
        record("setEditorAndLogFont " + f.name + " " + std::to_string(f.size));
    }
    void selectEncoding(InputEncoding e, const FontSpec& f) override
    {
        // Shares editorFont with setEditorAndLogFont, so the field shows whichever command came
        // last.
        encoding = e;
        editorFont = f;
        record(std::string("selectEncoding ") + encodingName(e) + " " + f.name + " " + std::to_string(f.size));
    }
    void setStatusText(int panel, const std::string& text) override
    {
        status[panel] = text;
        // An empty text leaves a blank at the end of the entry, as in "setStatusText 2 ", and
        // tests search for exactly that form.
        record("setStatusText " + std::to_string(panel) + " " + text);
    }

    int currentSchemeIndex() const override { return schemeIndex; }

private:
    void record(std::string call) { calls.push_back(std::move(call)); }
};

} // namespace vt::test

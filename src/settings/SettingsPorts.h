#pragma once
// What the settings load and save steps read from and apply to, one port per subject: the
// editor, the panels around it, the window's place, the recent files, the status panels and the
// scheme selector. Tests fake them.

#include "platform/FontList.h"
#include "base/Colour.h"
#include "base/InputEncoding.h"

#include <string>
#include <vector>

namespace vt {

enum class SelectionMode { Normal, Line, Column };

struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};

class EditorSettingsPort {
public:
    virtual ~EditorSettingsPort() = default;
    virtual void setSelectionBackground(Colour colour) = 0;
    virtual void setSelectionForeground(Colour colour) = 0;
    virtual Colour selectionBackground() const = 0;
    virtual Colour selectionForeground() const = 0;
    virtual Colour editorBackground() const = 0;
    virtual void setEdgeColumn(int column) = 0;  // 0 shows no edge
    virtual void setTabWidth(int width) = 0;
    virtual void setEdgeColour(Colour colour) = 0;
    virtual void setSelectionMode(SelectionMode mode) = 0;
    virtual void setEditorAndLogFont(const FontSpec& font) = 0;
    // Checks the Edit menu command of the encoding, unchecks the other, gives the editor the font.
    virtual void selectEncoding(InputEncoding encoding, const FontSpec& font) = 0;
};

// The two panels: the View menu's commands that show or hide them (the checks are their check
// marks), and their sizes.
class PanelSettingsPort {
public:
    virtual ~PanelSettingsPort() = default;
    virtual void toggleMessagesPanel() = 0;
    virtual void toggleObjectTree() = 0;
    virtual bool messagesChecked() const = 0;
    virtual bool objectTreeChecked() const = 0;
    virtual int logPanelHeight() const = 0;
    virtual void setLogPanelHeight(int height) = 0;
    virtual int objectTreeWidth() const = 0;
    virtual void setObjectTreeWidth(int width) = 0;
};

// Recent files, newest first. Setting an empty list hides the Recent submenu and the Open
// button's drop-down; a non-empty list shows them.
class RecentFilesPort {
public:
    virtual ~RecentFilesPort() = default;
    virtual void setRecentFiles(const std::vector<std::string>& files) = 0;
    virtual std::vector<std::string> recentFiles() const = 0;
};

// The status panels the settings fill: the input encoding (2) and the editor's font (3).
class StatusSettingsPort {
public:
    virtual ~StatusSettingsPort() = default;
    virtual void setStatusText(int panel, const std::string& text) = 0;
};

// The compiler-scheme selector.
class SchemeSettingsPort {
public:
    virtual ~SchemeSettingsPort() = default;
    // Position of the current compiler scheme in the selector, -1 when none.
    virtual int currentSchemeIndex() const = 0;
};

// Window geometry in screen pixels.
class WindowSettingsPort {
public:
    virtual ~WindowSettingsPort() = default;
    virtual WindowRect windowRect() const = 0;
    virtual void setWindowLeft(int left) = 0;
    virtual void setWindowTop(int top) = 0;
    virtual void setWindowWidth(int width) = 0;
    virtual void setWindowHeight(int height) = 0;
    virtual void windowDefaults() = 0;  // Window > Defaults
    virtual void maximizeWindow() = 0;
    virtual bool windowMaximized() const = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};

struct SettingsPorts {
    EditorSettingsPort& editor;
    PanelSettingsPort& panels;
    WindowSettingsPort& window;
    RecentFilesPort& recent;
    StatusSettingsPort& status;
    SchemeSettingsPort& schemes;
    const FontList& fonts;
};

} // namespace vt

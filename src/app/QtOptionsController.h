#pragma once
// The Options dialog of the main window: its input gathered from the parts that hold each
// setting, and OK's steps applied to those parts and to the store.

#include "options/OptionsApply.h"
#include "ui/OptionsPage.h"
#include "settings/SettingsPorts.h"
#include "tools/ToolTable.h"
#include "ui/TfrmDialog.h"

#include <functional>
#include <string>

class QWidget;

namespace vt {

class Document;
class FileAssociation;
class LanguageFile;
class Prompter;
class QtBackgroundCheck;
class QtBuildCommands;
class QtCodeEditor;
class QtCompletion;
class QtEditorSettings;
class QtToolsMenu;
class Registry;
class SettingsNotices;
class SettingsStore;
struct AppModel;
struct StartUpProgress;

// The parts the dialog reads and OK changes; every reference outlives the controller.
struct OptionsParts {
    AppModel& model;
    Registry& registry;
    SettingsStore& store;
    SettingsNotices& notices;
    Prompter& prompter;
    std::string programFolder;
    FileAssociation* association;
    QtBuildCommands& build;
    ToolTable& tools;
    QtToolsMenu& toolsMenu;
    QtEditorSettings& editorSettings;
    QtCodeEditor& editor;
    Document& document;
    QtBackgroundCheck& check;
    QtCompletion& completion;
    const LanguageFile& language;
    // How far start-up got: what was never loaded is not stored over the store.
    const StartUpProgress& loaded;
    std::function<SettingsPorts()> settingsPorts;
    std::function<DialogServices()> dialogServices;
    // The selector's scheme into the store as the current one.
    std::function<void()> storeCurrentCompiler;
};

class QtOptionsController final : private OptionsApplyHost {
public:
    QtOptionsController(OptionsParts parts, QWidget& window) : p_(std::move(parts)), window_(window) {}

    // Opens the dialog at a page; OK applies and stores its settings, and the steps that
    // failed are told in one message.
    void open(OptionsPage::Position page);
    // What the dialog shows when it opens at page.
    OptionsInput input(OptionsPage::Position page) const;

private:
    void applyEnvironment(const EnvironmentChoices& choices) override;
    void storeTools() override;
    void commitSchemes(const HglChoices& hgl) override;
    void takeMessageOptions(bool deleteLogs, bool filter, const std::vector<std::string>& keywords) override;
    void setSelectionColours(Colour background, Colour foreground) override;
    void storeKeywords() override;
    void storeSelectionMode(const std::string& mode) override;
    void storeFilter() override;
    void takeFont(InputEncoding encoding, const FontSpec& font) override;
    void storeSchemes() override;
    void refreshSchemeSelector() override;
    void selectScheme(int position) override;
    void takeHideWindow(int hideWindow) override;
    bool saveSettings() override;
    void loadSettings() override;
    void storeFailed(const std::string& reason) override;
    void setTabsAndEdge(int tabWidth, int edgeColumn, Colour edgeColour) override;
    void storeTabsAndEdge(int tabWidth, int edgeColumn, Colour edgeColour) override;
    void takeLineEnds(bool keep, bool newFilesCrLf) override;
    void takeCheckOptions(bool enabled, int pauseMs) override;
    void takeCompletion(bool on) override;

    OptionsParts p_;
    QWidget& window_;
};

} // namespace vt

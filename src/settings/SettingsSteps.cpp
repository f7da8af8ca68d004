#include "settings/SettingsSteps.h"

#include "settings/SettingsKeys.h"
#include "settings/TextForms.h"

#include <cstdint>

namespace vt {

namespace {

std::string read(const SettingsStore& store, SettingName s) { return store.ReadSetting(s.section, s.name); }

void write(SettingsStore& store, SettingName s, const std::string& text) { store.WriteSetting(s.section, s.name, text); }

// Each reader converts only a stored text, so a conversion error names a value that is
// really there; absence gives the fallback.
Colour readColour(const SettingsStore& store, SettingName s, Colour fallback)
{
    const std::string text = read(store, s);
    return isStored(text) ? TextToColour(text) : fallback;
}

int readNumber(const SettingsStore& store, SettingName s, int fallback)
{
    const std::string text = read(store, s);
    return isStored(text) ? TextToNumber(text) : fallback;
}

bool readFlag(const SettingsStore& store, SettingName s, bool fallback)
{
    const std::string text = read(store, s);
    return isStored(text) ? TextToFlag(text) : fallback;
}

std::string readText(const SettingsStore& store, SettingName s, const std::string& fallback)
{
    const std::string text = read(store, s);
    return isStored(text) ? text : fallback;
}

// A stored font name is taken as it is; the default is looked up among the installed fonts,
// and a fixed-width font that is installed stands in when the default is missing.
std::string fontName(const SettingsStore& store, const SettingsHost& host, SettingName s, const char* fallback)
{
    const std::string text = read(store, s);
    if (isStored(text))
        return text;
    std::string installed = host.installedFont(fallback);
    return installed.empty() ? host.fixedPitchFallback() : installed;
}

std::string recentName(int number) { return setting::RecentPrefix + std::to_string(number); }

std::vector<std::string> loadRecentFiles(const Registry& registry)
{
    std::vector<std::string> files;
    const std::string key = SettingsStore::keyPath(setting::RecentKey);
    if (!registry.keyExists(RegRoot::CurrentUser, key))
        return files;
    for (int i = 1; i <= setting::RecentCount; ++i) {
        const std::string name = recentName(i);
        if (!registry.valueExists(RegRoot::CurrentUser, key, name))
            continue;
        std::string file = registry.readText(RegRoot::CurrentUser, key, name);
        if (!file.empty())
            files.push_back(std::move(file));
    }
    return files;
}

void saveRecentFiles(Registry& registry, const std::vector<std::string>& files)
{
    const std::string key = SettingsStore::keyPath(setting::RecentKey);
    registry.createKey(RegRoot::CurrentUser, key);
    int n = 0;
    for (const auto& file : files) {
        if (n == setting::RecentCount)
            break;
        registry.writeText(RegRoot::CurrentUser, key, recentName(++n), file);
    }
    // Entries of a longer list from before would come back at the next start.
    for (int i = n + 1; i <= setting::RecentCount; ++i)
        registry.deleteValue(RegRoot::CurrentUser, key, recentName(i));
}

void applyPosition(const SettingsStore& store, SettingsHost& host, SettingName s, void (SettingsHost::*apply)(int))
{
    const std::string text = read(store, s);
    if (isStored(text))
        (host.*apply)(TextToNumber(text));
    else
        host.windowDefaults();
}

std::string fontStatus(const FontSpec& font) { return font.name + ":" + std::to_string(font.size); }

} // namespace

void LoadSetting(SettingsStore& store, SettingsHost& host, AppModel& model)
{
    // 1, 2 Selection colours
    host.setSelectionBackground(readColour(store, setting::SelectColorB, setting_default::SelectionBackground));
    host.setSelectionForeground(readColour(store, setting::SelectColorF, setting_default::SelectionForeground));

    // 3, 4 Build and log flags
    model.buildOptions.deleteLogs = readFlag(store, setting::DelLog, setting_default::DeleteLogs);
    model.logFilter.enabled = readFlag(store, setting::Filter, setting_default::Filter);

    // 5 Keyword list, up to the first number with nothing stored
    auto& keywords = model.logFilter.keywords;
    keywords.clear();
    for (int i = 0;; ++i) {
        const std::string text = store.ReadSetting(setting::KeywordsSection, std::to_string(i));
        if (!isStored(text))
            break;
        keywords.push_back(text);
    }
    if (keywords.empty())
        keywords.assign(setting_default::Keywords.begin(), setting_default::Keywords.end());

    // 6 - 8 Editor
    host.setEdgeColumn(readNumber(store, setting::EdgePosition, setting_default::EdgeColumn));
    host.setTabWidth(readNumber(store, setting::TabStops, setting_default::TabWidth));
    host.setEdgeColour(readColour(store, setting::EdgeColor, setting_default::EdgeColour));

    // 9 Hide-window flag: unchanged when nothing is stored
    model.buildOptions.hideWindow = readNumber(store, setting::HidePrWindow, model.buildOptions.hideWindow);

    // 10 Window part: after OK of the Options dialog the window keeps its state
    if (!host.optionsDialogActive()) {
        // 10.1, 10.2 Panels start shown; the View commands hide them
        const std::string messages = read(store, setting::Messages);
        if (isStored(messages) && !TextToFlag(messages))
            host.toggleMessagesPanel();
        const std::string objectTree = read(store, setting::ObjectTree);
        if (isStored(objectTree) && !TextToFlag(objectTree))
            host.toggleObjectTree();

        // 10.3 Recent files
        host.setRecentFiles(loadRecentFiles(store.registry()));

        // 10.4 Window geometry; every missing value restores the defaults
        applyPosition(store, host, setting::X, &SettingsHost::setWindowLeft);
        applyPosition(store, host, setting::Y, &SettingsHost::setWindowTop);
        applyPosition(store, host, setting::Width, &SettingsHost::setWindowWidth);
        applyPosition(store, host, setting::Height, &SettingsHost::setWindowHeight);

        // 10.5 A maximized window was stored as the whole screen at 0, 0
        if (host.windowRect() == WindowRect{0, 0, host.screenWidth(), host.screenHeight()}) {
            host.windowDefaults();
            host.maximizeWindow();
        }

        // 10.6 Language
        model.languageName = readText(store, setting::LngRead, setting_default::Language);
    }

    // 11 ANSI font, also the font of the editor and the messages list
    auto& fonts = model.encoding;
    fonts.ansi.name = fontName(store, host, setting::WFontName, setting_default::AnsiFontName);
    fonts.ansi.size = readNumber(store, setting::WFontSize, setting_default::AnsiFontSize);
    host.setEditorAndLogFont(fonts.ansi);

    // 12 ASCII font
    fonts.ascii.name = fontName(store, host, setting::DFontName, setting_default::AsciiFontName);
    fonts.ascii.size = readNumber(store, setting::DFontSize, setting_default::AsciiFontSize);

    // 13 Input encoding: only exactly "DOS" selects ASCII
    fonts.current = read(store, setting::CurrentEncoding) == setting::EncodingAscii ? InputEncoding::Ascii
                                                                                     : InputEncoding::Ansi;
    host.selectEncoding(fonts.current, fonts.currentFont());
    host.setStatusText(2, encodingName(fonts.current));
    host.setStatusText(3, fontStatus(fonts.currentFont()));

    // 14 Initial folder of the Open dialog, read beside the compiler schemes
    const Registry& registry = store.registry();
    const std::string paths = SettingsStore::keyPath(setting::PathsKey);
    if (registry.keyExists(RegRoot::CurrentUser, paths))
        model.openFolder = registry.valueExists(RegRoot::CurrentUser, paths, setting::CurrentPath)
                               ? registry.readText(RegRoot::CurrentUser, paths, setting::CurrentPath)
                               : std::string();

    // 15 Highlight scheme
    model.highlightScheme = readText(store, setting::Syntax, setting_default::HighlightScheme);

    // 16 Selection mode
    const std::string mode = read(store, setting::Mode);
    host.setSelectionMode(mode == setting::ModeColumn ? SelectionMode::Column
                          : mode == setting::ModeLine ? SelectionMode::Line
                                                      : SelectionMode::Normal);

    // 17, 18 Panel sizes, only when stored
    const std::string logSize = read(store, setting::LogSize);
    if (isStored(logSize))
        host.setLogPanelHeight(TextToNumber(logSize));
    const std::string structSize = read(store, setting::StructSize);
    if (isStored(structSize))
        host.setObjectTreeWidth(TextToNumber(structSize));

    // 19 First start: the window defaults, once
    if (!isStored(read(store, setting::FirstLaunch))) {
        host.windowDefaults();
        write(store, setting::FirstLaunch, setting_default::FirstLaunchDone);
    }

    // 20 The encoding word is shown only with the Russian language
    if (model.languageName != "Russian")
        host.setStatusText(2, "");
}

bool SaveSetting(SettingsStore& store, const SettingsHost& host, const AppModel& model, Prompter& prompter)
{
    Registry& registry = store.registry();
    try {
        // One write of the store for the whole step; on a failure the guard still writes
        // what was changed before it.
        RegistryUpdate update(registry);

        // 1 Current compiler scheme, as the registry's 32-bit number (-1 when none)
        const std::string paths = SettingsStore::keyPath(setting::PathsKey);
        registry.createKey(RegRoot::CurrentUser, paths);
        registry.writeDword(RegRoot::CurrentUser, paths, setting::CurrentCompiler,
                            static_cast<std::uint32_t>(host.currentSchemeIndex()));

        // 2 Hide-window flag and language
        write(store, setting::HidePrWindow,
              model.buildOptions.hideWindow == 1 ? setting::SmallFlagOn : setting::SmallFlagOff);
        write(store, setting::LngWrite, model.languageName);

        // 3 Panels
        write(store, setting::Messages, FlagToText(host.messagesChecked()));
        write(store, setting::ObjectTree, FlagToText(host.objectTreeChecked()));

        // 4 Recent files
        saveRecentFiles(registry, host.recentFiles());

        // 5 Encoding and background
        const std::string encoding = encodingName(model.encoding.current);
        write(store, setting::CurrentEncoding, encoding);
        write(store, setting::BckgColor, ColourToText(host.editorBackground()));
        write(store, setting::CurrentEncd, encoding);

        // 6 Selection colours
        write(store, setting::SelectColorB, ColourToText(host.selectionBackground()));
        write(store, setting::SelectColorF, ColourToText(host.selectionForeground()));

        // 7 Geometry: a maximized window is stored as the whole screen at 0, 0
        if (host.windowMaximized()) {
            write(store, setting::Width, NumberToText(host.screenWidth()));
            write(store, setting::Height, NumberToText(host.screenHeight()));
            write(store, setting::X, "0");
            write(store, setting::Y, "0");
        } else {
            const WindowRect r = host.windowRect();
            write(store, setting::Width, NumberToText(r.width));
            write(store, setting::Height, NumberToText(r.height));
            write(store, setting::X, NumberToText(r.left));
            write(store, setting::Y, NumberToText(r.top));
        }

        // 8 Panel sizes, shown or not
        write(store, setting::LogSize, NumberToText(host.logPanelHeight()));
        write(store, setting::StructSize, NumberToText(host.objectTreeWidth()));

        // 9 Fonts
        const auto& fonts = model.encoding;
        write(store, setting::WFontName, fonts.ansi.name);
        write(store, setting::WFontSize, NumberToText(fonts.ansi.size));
        write(store, setting::WFontColor, ColourToText(fonts.ansi.colour));
        write(store, setting::DFontName, fonts.ascii.name);
        write(store, setting::DFontSize, NumberToText(fonts.ascii.size));
        write(store, setting::DFontColor, ColourToText(fonts.ascii.colour));

        // 10 Delete-logs flag; the main window is never a stay-on-top window
        write(store, setting::DelLog, FlagToText(model.buildOptions.deleteLogs));
        write(store, setting::StayOnTop, setting::SmallFlagOff);

        update.commit();
        return true;
    } catch (...) {
        // The save step reports its own failures, so the close sequence always goes on.
        prompter.message(model.texts.settingWriteError, "Veltrano", MsgIcon::None, MsgButtons::Ok);
        return false;
    }
}

void StoreKeywordsAndFilter(SettingsStore& store, const LogFilter& filter)
{
    Registry& registry = store.registry();
    RegistryUpdate update(registry);
    const std::string section = SettingsStore::keyPath(std::string("Settings\\") + setting::KeywordsSection);
    if (registry.keyExists(RegRoot::CurrentUser, section))
        registry.deleteKey(RegRoot::CurrentUser, section);
    for (std::size_t i = 0; i < filter.keywords.size(); ++i)
        store.WriteSetting(setting::KeywordsSection, std::to_string(i), filter.keywords[i]);
    write(store, setting::Filter, FlagToText(filter.enabled));
    update.commit();
}

OptionsSettings LoadOptionsSettings(const SettingsStore& store, const AppModel& model)
{
    OptionsSettings s;
    const std::string mode = read(store, setting::Mode);
    s.selectionMode = mode == setting::ModeLine ? "Horizontal" : mode == setting::ModeColumn ? "Vertical" : "Normal";
    s.deleteLogs = model.buildOptions.deleteLogs;
    s.highlightScheme = model.highlightScheme;
    s.hideWindow = model.buildOptions.hideWindow == 1;
    return s;
}

} // namespace vt

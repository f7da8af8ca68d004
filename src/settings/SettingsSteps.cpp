#include "settings/SettingsSteps.h"

#include "settings/SettingsKeys.h"
#include "settings/TextForms.h"
#include "settings/SettingsStore.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace vt {

namespace {

void write(SettingsStore& store, SettingName s, const std::string& text) { store.WriteSetting(s.section, s.name, text); }

// The stored text of a setting; none when nothing is stored or a number stands where the
// text belongs.
std::optional<std::string> readText(const SettingsStore& store, SettingName s)
{
    try {
        std::string text = store.ReadSetting(s.section, s.name);
        if (text != kNotStored)
            return text;
    } catch (const RegistryError&) {
    }
    return std::nullopt;
}

std::string recentName(int number) { return setting::RecentPrefix + std::to_string(number); }

// Reads values for the load step. A value that is stored but cannot be used (a text that does
// not convert, a number stored where text belongs) costs only itself: it is noted with its
// key and section, and the caller takes the default.
class Loader {
public:
    Loader(const SettingsStore& store, LoadReport& report) : store_(store), report_(report) {}

    // The stored text, or nothing when nothing usable is stored.
    std::optional<std::string> text(SettingName s)
    {
        try {
            std::string text = store_.ReadSetting(s.section, s.name);
            if (isStored(text))
                return text;
        } catch (const RegistryError& e) {
            note(s, e.what());
        }
        return std::nullopt;
    }

    std::string text(SettingName s, const std::string& fallback) { return text(s).value_or(fallback); }

    template <class T> std::optional<T> converted(SettingName s, T (*convert)(const std::string&))
    {
        const auto stored = text(s);
        if (!stored)
            return std::nullopt;
        try {
            return convert(*stored);
        } catch (const ConversionError& e) {
            note(s, e.what());
            return std::nullopt;
        }
    }

    Colour colour(SettingName s, Colour fallback) { return converted(s, &TextToColour).value_or(fallback); }
    int number(SettingName s, int fallback) { return converted(s, &TextToNumber).value_or(fallback); }
    bool flag(SettingName s, bool fallback) { return converted(s, &TextToFlag).value_or(fallback); }

    // A text value of a key of its own (the recent files, the Open dialog's folder).
    std::optional<std::string> keyText(const std::string& key, const std::string& section, const std::string& name)
    {
        const Registry& registry = store_.registry();
        try {
            if (registry.keyExists(RegRoot::CurrentUser, key) && registry.valueExists(RegRoot::CurrentUser, key, name))
                return registry.readText(RegRoot::CurrentUser, key, name);
        } catch (const RegistryError& e) {
            report_.badValues.push_back({section, name, e.what()});
        }
        return std::nullopt;
    }

    // A stored font name is taken as it is; the default is looked up among the installed
    // fonts, and a fixed-width font that is installed stands in when the default is missing.
    std::string fontName(const SettingsPorts& host, SettingName s, const char* fallback)
    {
        if (auto stored = text(s))
            return *stored;
        std::string installed = host.fonts.installedFont(fallback);
        return installed.empty() ? host.fonts.fixedPitchFallback() : installed;
    }

private:
    void note(SettingName s, const std::string& reason)
    {
        report_.badValues.push_back({std::string("Settings\\") + s.section, s.name, reason});
    }

    const SettingsStore& store_;
    LoadReport& report_;
};

std::vector<std::string> loadRecentFiles(Loader& load)
{
    std::vector<std::string> files;
    const std::string key = SettingsStore::keyPath(setting::RecentKey);
    for (int i = 1; i <= setting::RecentCount; ++i) {
        auto file = load.keyText(key, setting::RecentKey, recentName(i));
        if (file && !file->empty())
            files.push_back(std::move(*file));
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

void applyPosition(Loader& load, WindowSettingsPort& window, SettingName s, void (WindowSettingsPort::*apply)(int))
{
    if (const auto value = load.converted(s, &TextToNumber))
        (window.*apply)(*value);
    else
        window.windowDefaults();
}

} // namespace

LoadReport LoadSetting(SettingsStore& store, SettingsPorts host, AppModel& model, LoadScope scope)
{
    LoadReport report;
    Loader load(store, report);

    // Selection colours
    host.editor.setSelectionBackground(load.colour(setting::SelectColorB, setting_default::SelectionBackground));
    host.editor.setSelectionForeground(load.colour(setting::SelectColorF, setting_default::SelectionForeground));

    // Build and log flags
    model.buildOptions.deleteLogs = load.flag(setting::DelLog, setting_default::DeleteLogs);
    model.logFilter.enabled = load.flag(setting::Filter, setting_default::Filter);

    // Keyword list, up to the first number with nothing stored
    auto& keywords = model.logFilter.keywords;
    keywords.clear();
    for (int i = 0;; ++i) {
        const std::string name = std::to_string(i);
        const auto text = load.text({setting::KeywordsSection, name.c_str()});
        if (!text)
            break;
        keywords.push_back(*text);
    }
    if (keywords.empty())
        keywords.assign(setting_default::Keywords.begin(), setting_default::Keywords.end());

    // Editor
    host.editor.setEdgeColumn(load.number(setting::EdgePosition, setting_default::EdgeColumn));
    host.editor.setTabWidth(load.number(setting::TabStops, setting_default::TabWidth));
    host.editor.setEdgeColour(load.colour(setting::EdgeColor, setting_default::EdgeColour));

    // Hide-window flag: unchanged when nothing is stored
    model.buildOptions.hideWindow = load.number(setting::HidePrWindow, model.buildOptions.hideWindow);

    // Window part: after OK of the Options dialog the window keeps its state
    if (scope == LoadScope::Everything) {
        // Panels start shown; the View commands hide them
        if (!load.flag(setting::Messages, true))
            host.panels.toggleMessagesPanel();
        if (!load.flag(setting::ObjectTree, true))
            host.panels.toggleObjectTree();

        // Recent files
        host.recent.setRecentFiles(loadRecentFiles(load));

        // Window geometry; every missing value restores the defaults
        applyPosition(load, host.window, setting::X, &WindowSettingsPort::setWindowLeft);
        applyPosition(load, host.window, setting::Y, &WindowSettingsPort::setWindowTop);
        applyPosition(load, host.window, setting::Width, &WindowSettingsPort::setWindowWidth);
        applyPosition(load, host.window, setting::Height, &WindowSettingsPort::setWindowHeight);

        // A maximized window was stored as the whole screen at 0, 0
        if (host.window.windowRect() == WindowRect{0, 0, host.window.screenWidth(), host.window.screenHeight()}) {
            host.window.windowDefaults();
            host.window.maximizeWindow();
        }

        // Language
        model.languageName = load.text(setting::LngRead, setting_default::Language);
    }

    // ANSI font, also the font of the editor and the messages list
    auto& fonts = model.encoding;
    fonts.ansi.name = load.fontName(host, setting::WFontName, setting_default::AnsiFontName);
    fonts.ansi.size = load.number(setting::WFontSize, setting_default::AnsiFontSize);
    host.editor.setEditorAndLogFont(fonts.ansi);

    // ASCII font
    fonts.ascii.name = load.fontName(host, setting::DFontName, setting_default::AsciiFontName);
    fonts.ascii.size = load.number(setting::DFontSize, setting_default::AsciiFontSize);

    // Input encoding: only exactly "DOS" selects ASCII
    fonts.current = load.text(setting::CurrentEncoding) == std::optional<std::string>(setting::EncodingAscii)
                        ? InputEncoding::Ascii
                        : InputEncoding::Ansi;
    host.editor.selectEncoding(fonts.current, fonts.currentFont());
    host.status.setStatusText(2, encodingName(fonts.current));
    host.status.setStatusText(3, fontStatus(fonts.currentFont()));

    // Initial folder of the Open dialog, read beside the compiler schemes
    const std::string paths = SettingsStore::keyPath(setting::PathsKey);
    if (store.registry().keyExists(RegRoot::CurrentUser, paths))
        model.openFolder = load.keyText(paths, setting::PathsKey, setting::CurrentPath).value_or(std::string());

    // Highlight scheme
    model.highlightScheme = load.text(setting::Syntax, setting_default::HighlightScheme);

    // Selection mode
    const std::string mode = load.text(setting::Mode, "");
    host.editor.setSelectionMode(mode == setting::ModeColumn ? SelectionMode::Column
                          : mode == setting::ModeLine ? SelectionMode::Line
                                                      : SelectionMode::Normal);

    // Panel sizes, only when stored
    if (const auto logSize = load.converted(setting::LogSize, &TextToNumber))
        host.panels.setLogPanelHeight(*logSize);
    if (const auto structSize = load.converted(setting::StructSize, &TextToNumber))
        host.panels.setObjectTreeWidth(*structSize);

    // First start: the window defaults, once. A store that cannot be written does not
    //    stop the start; the caller tells the user.
    if (!load.text(setting::FirstLaunch)) {
        host.window.windowDefaults();
        try {
            write(store, setting::FirstLaunch, setting_default::FirstLaunchDone);
        } catch (const RegistryError& e) {
            report.writeFailure = e.what();
        }
    }

    // The encoding word is shown only with the Russian language
    if (model.languageName != "Russian")
        host.status.setStatusText(2, "");
    return report;
}

void ReportLoad(const LoadReport& report, SettingsNotices& notices)
{
    if (!report.badValues.empty())
        notices.warn(BadValuesMessage(report.badValues));
    if (!report.writeFailure.empty())
        notices.writeFailed(report.writeFailure);
}

std::string BadValuesMessage(const std::vector<SettingProblem>& problems)
{
    if (problems.empty())
        return {};
    std::string text = "These settings could not be used; each keeps its default:";
    for (const auto& p : problems)
        text += "\r\n" + p.reason + " (" + p.name + " in " + p.section + ")";
    return text;
}

bool SaveSetting(SettingsStore& store, SettingsPorts host, const AppModel& model, SettingsNotices& notices)
{
    Registry& registry = store.registry();
    try {
        // One write of the store for the whole step; on a failure the guard still writes
        // what was changed before it.
        RegistryUpdate update(registry);

        // Current compiler scheme, as the registry's 32-bit number (-1 when none)
        StoreCurrentCompiler(registry, host.schemes.currentSchemeIndex());

        // Hide-window flag and language
        write(store, setting::HidePrWindow,
              model.buildOptions.hideWindow == 1 ? setting::SmallFlagOn : setting::SmallFlagOff);
        write(store, setting::LngWrite, model.languageName);

        // Panels
        write(store, setting::Messages, FlagToText(host.panels.messagesChecked()));
        write(store, setting::ObjectTree, FlagToText(host.panels.objectTreeChecked()));

        // Recent files
        saveRecentFiles(registry, host.recent.recentFiles());

        // Encoding and background
        const std::string encoding = encodingName(model.encoding.current);
        write(store, setting::CurrentEncoding, encoding);
        write(store, setting::BckgColor, ColourToText(host.editor.editorBackground()));
        write(store, setting::CurrentEncd, encoding);

        // Selection colours
        write(store, setting::SelectColorB, ColourToText(host.editor.selectionBackground()));
        write(store, setting::SelectColorF, ColourToText(host.editor.selectionForeground()));

        // Geometry: a maximized window is stored as the whole screen at 0, 0
        if (host.window.windowMaximized()) {
            write(store, setting::Width, NumberToText(host.window.screenWidth()));
            write(store, setting::Height, NumberToText(host.window.screenHeight()));
            write(store, setting::X, "0");
            write(store, setting::Y, "0");
        } else {
            const WindowRect r = host.window.windowRect();
            write(store, setting::Width, NumberToText(r.width));
            write(store, setting::Height, NumberToText(r.height));
            write(store, setting::X, NumberToText(r.left));
            write(store, setting::Y, NumberToText(r.top));
        }

        // Panel sizes, shown or not
        write(store, setting::LogSize, NumberToText(host.panels.logPanelHeight()));
        write(store, setting::StructSize, NumberToText(host.panels.objectTreeWidth()));

        // Fonts
        const auto& fonts = model.encoding;
        write(store, setting::WFontName, fonts.ansi.name);
        write(store, setting::WFontSize, NumberToText(fonts.ansi.size));
        write(store, setting::WFontColor, ColourToText(fonts.ansi.colour));
        write(store, setting::DFontName, fonts.ascii.name);
        write(store, setting::DFontSize, NumberToText(fonts.ascii.size));
        write(store, setting::DFontColor, ColourToText(fonts.ascii.colour));

        // Delete-logs flag; the main window is never a stay-on-top window
        write(store, setting::DelLog, FlagToText(model.buildOptions.deleteLogs));
        write(store, setting::StayOnTop, setting::SmallFlagOff);

        update.commit();
        notices.writeSucceeded();
        return true;
    } catch (const std::exception& e) {
        // The save step reports its own failures, so the close sequence always goes on.
        notices.writeFailed(e.what());
        return false;
    }
}

void StoreKeywords(SettingsStore& store, const std::vector<std::string>& keywords)
{
    Registry& registry = store.registry();
    RegistryUpdate update(registry);
    const std::string section = SettingsStore::keyPath(std::string("Settings\\") + setting::KeywordsSection);
    if (registry.keyExists(RegRoot::CurrentUser, section))
        registry.deleteKey(RegRoot::CurrentUser, section);
    for (std::size_t i = 0; i < keywords.size(); ++i)
        store.WriteSetting(setting::KeywordsSection, std::to_string(i), keywords[i]);
    update.commit();
}

void StoreFilter(SettingsStore& store, bool filter) { write(store, setting::Filter, FlagToText(filter)); }

void StoreSelectionMode(SettingsStore& store, const std::string& mode) { write(store, setting::Mode, mode); }

void StoreTabsAndEdge(SettingsStore& store, int tabWidth, int edgeColumn, Colour edgeColour)
{
    RegistryUpdate update(store.registry());
    write(store, setting::EdgePosition, std::to_string(edgeColumn));
    write(store, setting::TabStops, std::to_string(tabWidth));
    write(store, setting::EdgeColor, ColourToText(edgeColour));
    update.commit();
}

LineEndSettings LoadLineEndSettings(const SettingsStore& store)
{
    LineEndSettings settings;
    const std::optional<std::string> keep = readText(store, setting::KeepLineEnds);
    settings.keep = keep != std::optional<std::string>(setting::SmallFlagOff);
    if (const std::optional<std::string> ends = readText(store, setting::NewLineEnds))
        settings.newFilesCrLf = *ends == setting::LineEndsCrLf;
    else
        settings.newFilesCrLf = keep.has_value() && !settings.keep;
    return settings;
}

void StoreLineEndSettings(SettingsStore& store, const LineEndSettings& settings)
{
    RegistryUpdate update(store.registry());
    write(store, setting::KeepLineEnds, settings.keep ? setting::SmallFlagOn : setting::SmallFlagOff);
    write(store, setting::NewLineEnds, settings.newFilesCrLf ? setting::LineEndsCrLf : setting::LineEndsLf);
    update.commit();
}

CheckSettings LoadCheckSettings(const SettingsStore& store)
{
    CheckSettings settings{setting_default::CheckWhileTyping, setting_default::CheckPauseMs};
    // A text that does not convert keeps the default.
    try {
        if (const auto on = readText(store, setting::CheckWhileTyping))
            settings.enabled = TextToFlag(*on);
    } catch (const ConversionError&) {
    }
    try {
        if (const auto pause = readText(store, setting::CheckPause))
            settings.pauseMs = std::clamp(TextToNumber(*pause), setting_default::CheckPauseLeastMs,
                                          setting_default::CheckPauseMostMs);
    } catch (const ConversionError&) {
    }
    return settings;
}

void StoreCheckSettings(SettingsStore& store, const CheckSettings& settings)
{
    RegistryUpdate update(store.registry());
    write(store, setting::CheckWhileTyping, FlagToText(settings.enabled));
    write(store, setting::CheckPause, std::to_string(settings.pauseMs));
    update.commit();
}

bool LoadCompletionSetting(const SettingsStore& store)
{
    try {
        return store.ReadSetting(setting::Completion.section, setting::Completion.name) != setting::SmallFlagOff;
    } catch (const RegistryError&) {
        // A number where the text belongs counts as nothing stored.
        return true;
    }
}

void StoreCompletionSetting(SettingsStore& store, bool on)
{
    write(store, setting::Completion, on ? setting::SmallFlagOn : setting::SmallFlagOff);
}

bool LoadListingShown(const SettingsStore& store)
{
    try {
        const std::string text = store.ReadSetting(setting::ShowListing.section, setting::ShowListing.name);
        if (text != kNotStored)
            return TextToFlag(text);
    } catch (const RegistryError&) {
    } catch (const ConversionError&) {
    }
    return true;
}

void StoreListingShown(SettingsStore& store, bool shown)
{
    RegistryUpdate update(store.registry());
    write(store, setting::ShowListing, FlagToText(shown));
    update.commit();
}

OptionsSettings LoadOptionsSettings(const SettingsStore& store, const AppModel& model)
{
    OptionsSettings s;
    std::string mode;
    try {
        mode = store.ReadSetting(setting::Mode.section, setting::Mode.name);
    } catch (const RegistryError&) {
        // A number where the text belongs: the normal mode, as for any other text.
    }
    s.selectionMode = mode == setting::ModeLine ? "Horizontal" : mode == setting::ModeColumn ? "Vertical" : "Normal";
    s.deleteLogs = model.buildOptions.deleteLogs;
    s.highlightScheme = model.highlightScheme;
    s.hideWindow = model.buildOptions.hideWindow == 1;
    return s;
}

} // namespace vt

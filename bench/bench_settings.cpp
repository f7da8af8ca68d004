// The settings load step runs at every start and after OK of the Options dialog, the save step
// at every close: both should cost next to nothing next to the window work around them.
// Targets: LoadSetting on a full file store under 5 ms, SaveSetting under 50 ms.

#include "platform/FileRegistry.h"
#include "platform/MemoryRegistry.h"
#include "platform/Prompter.h"
#include "settings/SettingsHost.h"
#include "settings/SettingsSteps.h"
#include "settings/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace vt;

// A window that takes every value and answers with fixed state.
class BenchHost : public SettingsHost {
public:
    void setSelectionBackground(Colour c) override { sink_ += c; }
    void setSelectionForeground(Colour c) override { sink_ += c; }
    Colour selectionBackground() const override { return colours::clSilver; }
    Colour selectionForeground() const override { return colours::clBlack; }
    Colour editorBackground() const override { return colours::clWhite; }
    void setEdgeColumn(int v) override { sink_ += v; }
    void setTabWidth(int v) override { sink_ += v; }
    void setEdgeColour(Colour c) override { sink_ += c; }
    void setSelectionMode(SelectionMode m) override { sink_ += int(m); }
    bool optionsDialogActive() const override { return false; }
    void toggleMessagesPanel() override { ++sink_; }
    void toggleObjectTree() override { ++sink_; }
    bool messagesChecked() const override { return true; }
    bool objectTreeChecked() const override { return false; }
    int logPanelHeight() const override { return 100; }
    void setLogPanelHeight(int v) override { sink_ += v; }
    int objectTreeWidth() const override { return 180; }
    void setObjectTreeWidth(int v) override { sink_ += v; }
    void setRecentFiles(const std::vector<std::string>& files) override { sink_ += files.size(); }
    std::vector<std::string> recentFiles() const override
    {
        return {"/home/user/src/one.asm", "/home/user/src/two.asm", "/home/user/src/three.asm",
                "/home/user/src/four.asm", "/home/user/src/five.asm"};
    }
    WindowRect windowRect() const override { return rect_; }
    void setWindowLeft(int v) override { rect_.left = v; }
    void setWindowTop(int v) override { rect_.top = v; }
    void setWindowWidth(int v) override { rect_.width = v; }
    void setWindowHeight(int v) override { rect_.height = v; }
    void windowDefaults() override { rect_ = {640, 290, 640, 500}; }
    void maximizeWindow() override { ++sink_; }
    bool windowMaximized() const override { return false; }
    int screenWidth() const override { return 1920; }
    int screenHeight() const override { return 1080; }
    std::string installedFont(const std::string& name) const override { return name; }
    std::string fixedPitchFallback() const override { return "DejaVu Sans Mono"; }
    void setEditorAndLogFont(const FontSpec& f) override { sink_ += f.size; }
    void selectEncoding(InputEncoding e, const FontSpec& f) override { sink_ += int(e) + f.size; }
    void setStatusText(int panel, const std::string& text) override { sink_ += panel + text.size(); }
    int currentSchemeIndex() const override { return 2; }

    std::size_t sink() const { return sink_; }

private:
    WindowRect rect_{100, 80, 1024, 700};
    std::size_t sink_ = 0;
};

class BenchPrompter : public Prompter {
public:
    MsgAnswer message(const std::string&, const std::string&, MsgIcon, MsgButtons, MsgOwner) override
    {
        return MsgAnswer::Ok;
    }
    std::optional<std::string> saveFileName(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

// Every value the load step reads, about 20 keywords, five recent files, a few compiler
// schemes and the toolbar layout, as a store looks after some months of use.
void fillStore(Registry& registry)
{
    RegistryUpdate update(registry);
    SettingsStore store(registry);
    const std::pair<const char*, const char*> main[] = {
        {"DelLog", "-1"}, {"Filter", "-1"}, {"EdgePosition", "80"}, {"TabStops", "3"}, {"EdgeColor", "clSilver"},
        {"HidePrWindow", "0"}, {"Lng", "English"}, {"CurrentEncoding", "WIN"}, {"CurrentEncd", "WIN"},
        {"Syntax", "Default.hgl"}, {"FirstLaunch", "1"}, {"StayOnTop", "0"}, {"ShowAssociateDialog", "0"}};
    for (const auto& [name, text] : main)
        store.WriteSetting("Main", name, text);
    store.WriteSetting("Color", "SelectColorB", "clSilver");
    store.WriteSetting("Color", "SelectColorF", "clBlack");
    store.WriteSetting("Color", "BckgColor", "clWhite");
    store.WriteSetting("Font", "WFontName", "Courier New");
    store.WriteSetting("Font", "WFontSize", "11");
    store.WriteSetting("Font", "WFontColor", "clWindowText");
    store.WriteSetting("Font", "DFontName", "Terminal");
    store.WriteSetting("Font", "DFontSize", "14");
    store.WriteSetting("Font", "DFontColor", "clWindowText");
    store.WriteSetting("Windows", "Messages", "-1");
    store.WriteSetting("Windows", "ObjectTree", "0");
    store.WriteSetting("Position", "x", "100");
    store.WriteSetting("Position", "y", "80");
    store.WriteSetting("Position", "Width", "1024");
    store.WriteSetting("Position", "Height", "700");
    store.WriteSetting("Position", "LogSize", "100");
    store.WriteSetting("Position", "StructSize", "180");
    store.WriteSetting("Selection", "Mode", "smNormal");
    store.WriteSetting("CharTbl", "FontIndex", "0");
    store.WriteSetting("CharTbl", "FontSize", "12");
    for (int i = 0; i < 20; ++i)
        store.WriteSetting("Keywords", std::to_string(i), "keyword" + std::to_string(i));

    const std::string recent = SettingsStore::keyPath("Recent");
    registry.createKey(RegRoot::CurrentUser, recent);
    for (int i = 1; i <= 5; ++i)
        registry.writeText(RegRoot::CurrentUser, recent, "MRU" + std::to_string(i),
                           "/home/user/src/file" + std::to_string(i) + ".asm");

    const std::string paths = SettingsStore::keyPath("Paths");
    registry.createKey(RegRoot::CurrentUser, paths);
    registry.writeDword(RegRoot::CurrentUser, paths, "CurrentCompiler", 2);
    registry.writeText(RegRoot::CurrentUser, paths, "CurrentPath", "/home/user/src");
    for (int i = 0; i < 4; ++i) {
        const std::string scheme = paths + "\\" + std::to_string(i);
        registry.createKey(RegRoot::CurrentUser, scheme);
        for (const char* field : {"S_Name", "S_Path", "P_Asm", "P_Link", "P_Debug", "F_Asm", "F_Link", "F_FinLink",
                                  "F_Debug", "S_Comment"})
            registry.writeText(RegRoot::CurrentUser, scheme, field, std::string(field) + " of scheme " + std::to_string(i));
    }

    for (const char* bar : {"MainMenu", "MainToolbar", "TBObjectTree", "TBlbLog"}) {
        const std::string key = SettingsStore::keyPath(std::string("Toolbars\\") + bar);
        registry.createKey(RegRoot::CurrentUser, key);
        for (const char* value : {"Rev", "Visible", "DockedTo", "LastDock", "DockRow", "DockPos", "FloatLeft",
                                  "FloatTop"})
            registry.writeText(RegRoot::CurrentUser, key, value, "1");
    }
    update.commit();
}

// A registry file in a folder of its own, removed with the folder.
class TempStore {
public:
    TempStore()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "veltrano-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        dir_ = pattern;
    }
    ~TempStore() { std::filesystem::remove_all(dir_); }
    std::string file() const { return (dir_ / "registry.reg").string(); }

private:
    std::filesystem::path dir_;
};

void runLoad(benchmark::State& state, Registry& registry)
{
    fillStore(registry);
    SettingsStore store(registry);
    BenchHost host;
    for (auto _ : state) {
        AppModel model;
        LoadSetting(store, host, model);
        benchmark::DoNotOptimize(model.logFilter.keywords.data());
    }
    benchmark::DoNotOptimize(host.sink());
}

void BM_LoadSettingFileStore(benchmark::State& state)
{
    TempStore temp;
    FileRegistry registry(temp.file());
    runLoad(state, registry);
}
BENCHMARK(BM_LoadSettingFileStore)->Unit(benchmark::kMicrosecond);

void BM_LoadSettingMemoryStore(benchmark::State& state)
{
    MemoryRegistry registry;
    runLoad(state, registry);
}
BENCHMARK(BM_LoadSettingMemoryStore)->Unit(benchmark::kMicrosecond);

void BM_SaveSettingFileStore(benchmark::State& state)
{
    TempStore temp;
    FileRegistry registry(temp.file());
    fillStore(registry);
    SettingsStore store(registry);
    BenchHost host;
    BenchPrompter prompter;
    AppModel model;
    LoadSetting(store, host, model);
    // The store skips writing a file whose content did not change, so every save changes a
    // value, as a real session does.
    int round = 0;
    for (auto _ : state) {
        model.languageName = (++round % 2) ? "Russian" : "English";
        if (!SaveSetting(store, host, model, prompter))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveSettingFileStore)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The settings load step runs at every start and after OK of the Options dialog, the save step
// at every close: both should cost next to nothing next to the window work around them.
// Targets: LoadSetting on a full file store under 5 ms, SaveSetting under 50 ms.

#include "FullStore.h"
#include "platform/FileRegistry.h"
#include "platform/MemoryRegistry.h"
#include "settings/SettingsPorts.h"
#include "settings/SettingsSteps.h"
#include "settings/SettingsStore.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace vt;

// A window that takes every value and answers with fixed state.
class BenchHost : public EditorSettingsPort,
                  public PanelSettingsPort,
                  public WindowSettingsPort,
                  public RecentFilesPort,
                  public StatusSettingsPort,
                  public SchemeSettingsPort,
                  public FontList {
public:
    // The settings steps see one object through all its ports.
    operator SettingsPorts() { return {*this, *this, *this, *this, *this, *this, *this}; }

    void setSelectionBackground(Colour c) override { sink_ += c; }
    void setSelectionForeground(Colour c) override { sink_ += c; }
    Colour selectionBackground() const override { return colours::clSilver; }
    Colour selectionForeground() const override { return colours::clBlack; }
    Colour editorBackground() const override { return colours::clWhite; }
    void setEdgeColumn(int v) override { sink_ += v; }
    void setTabWidth(int v) override { sink_ += v; }
    void setEdgeColour(Colour c) override { sink_ += c; }
    void setSelectionMode(SelectionMode m) override { sink_ += int(m); }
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


void runLoad(benchmark::State& state, Registry& registry)
{
    FillFullStore(registry);
    SettingsStore store(registry);
    BenchHost host;
    for (auto _ : state) {
        AppModel model;
        benchmark::DoNotOptimize(LoadSetting(store, host, model));
        benchmark::DoNotOptimize(model.logFilter.keywords.data());
    }
    benchmark::DoNotOptimize(host.sink());
}

void BM_LoadSettingFileStore(benchmark::State& state)
{
    test::TempFolder temp;
    FileRegistry registry(temp / "registry.reg");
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
    test::TempFolder temp;
    FileRegistry registry(temp / "registry.reg");
    FillFullStore(registry);
    SettingsStore store(registry);
    BenchHost host;
    test::ScriptedPrompter prompter;
    AppModel model;
    SettingsNotices notices(prompter, model.texts);
    (void)LoadSetting(store, host, model);
    // The store skips writing a file whose content did not change, so every save changes a
    // value, as a real session does.
    int round = 0;
    for (auto _ : state) {
        model.languageName = (++round % 2) ? "Russian" : "English";
        if (!SaveSetting(store, host, model, notices))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveSettingFileStore)->Unit(benchmark::kMillisecond);

// A store grown far beyond a real one: 100,000 values in one key, or 100,000 keys of one
// value each. Reading it (the start before any window) must stay in proportion to its size.
// Target: under 200 ms for each.
std::string largeStoreText(bool manyKeys)
{
    constexpr int kCount = 100000;
    std::string text = "Windows Registry Editor Version 5.00\n\n";
    const std::string root = "[HKEY_CURRENT_USER\\Software\\Tellurix\\Veltrano\\Settings";
    // Not a first start: the load step then writes nothing.
    text += root + "\\Main]\n\"FirstLaunch\"=\"1\"\n";
    for (int i = 0; i < kCount; ++i) {
        const std::string n = std::to_string(i);
        if (manyKeys)
            text += "\n" + root + "\\Key" + n + "]\n";
        text += "\"Value" + n + "\"=\"some text " + n + "\"\n";
    }
    return text;
}

void BM_ReadLargeSettingsFile(benchmark::State& state)
{
    test::TempFolder temp;
    const std::string path = temp / "registry.reg";
    test::writeBytes(path, largeStoreText(state.range(0) != 0));
    // Written at the last close, not a moment ago: a file changed within the last seconds may
    // hide a change from its time stamps and is compared byte for byte at every read, which a
    // start never meets.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    BenchHost host;
    for (auto _ : state) {
        FileRegistry registry(path);
        SettingsStore store(registry);
        AppModel model;
        benchmark::DoNotOptimize(LoadSetting(store, host, model));
    }
    benchmark::DoNotOptimize(host.sink());
}
BENCHMARK(BM_ReadLargeSettingsFile)->ArgName("manyKeys")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

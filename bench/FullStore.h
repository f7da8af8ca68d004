/*
 * Fills a registry with one fixed set of settings, the same on every call. Most sections go
 * through SettingsStore::WriteSetting as text, while the recent files, compiler schemes and
 * toolbars are written straight to the registry under paths that SettingsStore::keyPath builds.
 * Each of those direct paths is created as a key before its values are written. One RegistryUpdate
 * is opened ahead of all the writes and committed after the last of them.
 */
#pragma once
// A settings store as it looks after some months of use, for the benchmarks.

#include "platform/Registry.h"
#include "settings/SettingsStore.h"

#include <string>
#include <utility>

namespace vt {

// Every value the load step reads, about 20 keywords, five recent files, a few compiler
// schemes and the toolbar layout, as a store looks after some months of use.
inline void FillFullStore(Registry& registry)
{
    // It must exist before the first write and be committed after the last, so a new setting
    // belongs between this line and the commit.
    RegistryUpdate update(registry);
    SettingsStore store(registry);
    // Numbers and flags are text here as well, such as "80" and "-1", because WriteSetting is
    // given strings throughout.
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
    // The names are the bare numbers "0" to "19", so entry 7 holds "keyword7".
    for (int i = 0; i < 20; ++i)
        store.WriteSetting("Keywords", std::to_string(i), "keyword" + std::to_string(i));

    const std::string recent = SettingsStore::keyPath("Recent");
    registry.createKey(RegRoot::CurrentUser, recent);
    // Counting starts at 1 here, unlike the keywords and schemes: the values run from MRU1 to
    // MRU5.
    for (int i = 1; i <= 5; ++i)
        registry.writeText(RegRoot::CurrentUser, recent, "MRU" + std::to_string(i),
                           "/home/user/src/file" + std::to_string(i) + ".asm");

    const std::string paths = SettingsStore::keyPath("Paths");
    registry.createKey(RegRoot::CurrentUser, paths);
    // The one value written as a number rather than text. The index 2 is valid because the loop
    // below creates schemes 0 to 3.
    registry.writeDword(RegRoot::CurrentUser, paths, "CurrentCompiler", 2);
    registry.writeText(RegRoot::CurrentUser, paths, "CurrentPath", "/home/user/src");
    for (int i = 0; i < 4; ++i) {
        const std::string scheme = paths + "\\" + std::to_string(i);
        registry.createKey(RegRoot::CurrentUser, scheme);
        // Each text names its field and scheme, so no two are alike: scheme 2 holds "S_Name of
        // scheme 2" under S_Name.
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
    // Reached only when every write above has returned without throwing.
    update.commit();
}

} // namespace vt

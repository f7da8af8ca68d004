/*
 * Links the Schemes folder, the editor's highlighter and the settings store. At start-up the
 * stored file name picks the scheme file loaded into the editor; later the Options dialog reads
 * the folder into a list, and OK copies the chosen entry to the editor and its file name to the
 * store. No state is kept here: the scheme and the current name belong to the caller.
 */
#include "highlight/HighlightSchemes.h"

#include "highlight/BuiltinSchemes.h"
#include "highlight/HglFile.h"
#include "platform/Paths.h"
#include "settings/SettingsKeys.h"

namespace vt {

std::string SchemesFolder(const std::string& programFolder) { return PathIn(programFolder, "Schemes/"); }

std::vector<std::string> StartUpSchemes(const std::string& schemesFolder, const std::string& currentScheme,
                                        HighlightScheme& editor)
{
    // Installed before the load below, so that a current scheme naming a built-in file can find it
    // on a first start.
    std::vector<std::string> failed = InstallBuiltinSchemes(schemesFolder);
    // The name comes from the settings store: one with "/" would name a file elsewhere.
    if (!currentScheme.empty() && currentScheme.find('/') == std::string::npos)
        LoadSchemeFile(editor, PathIn(schemesFolder, currentScheme));
    return failed;
}

OpenedSchemes OpenSchemeList(const std::string& schemesFolder, const std::string& currentScheme)
{
    OpenedSchemes opened{SchemeList::Read(schemesFolder), std::nullopt};
    opened.selected = opened.list.find(currentScheme);
    return opened;
}

void ApplyScheme(const SchemeEntry& entry, HighlightScheme& editor, std::string& currentScheme, SettingsStore& store)
{
    editor = entry.scheme;
    currentScheme = entry.name + ".hgl";
    // Comes last: when it throws, editor and currentScheme already hold the new scheme.
    store.WriteSetting(setting::Syntax.section, setting::Syntax.name, currentScheme);
}

void CommitSchemes(const SchemeList& list, std::optional<std::size_t> selected, const std::string& schemesFolder,
                   HighlightScheme& editor, std::string& currentScheme, SettingsStore& store)
{
    // A removed entry is no longer on the page, so it cannot be the selected one.
    if (!list.entries().empty() && selected && *selected < list.entries().size() && !list.entry(*selected).removed)
        ApplyScheme(list.entry(*selected), editor, currentScheme, store);
    list.save(schemesFolder);
}

} // namespace vt

/*
 * Loads and saves the tools as numbered records under one key, and turns the table into menu
 * entries whose positions lead back to it.
 */
#include "tools/ToolTable.h"

#include "settings/NumberedRecords.h"

#include <utility>

namespace vt {

namespace {

// Beside Settings, as Paths is.
constexpr const char* kToolsKey = "Tools";

} // namespace

void LoadTools(const Registry& registry, ToolTable& table) { LoadNumberedRecords(registry, kToolsKey, table); }

void SaveTools(Registry& registry, const ToolTable& table) { SaveNumberedRecords(registry, kToolsKey, table); }

std::vector<ToolMenuEntry> ToolMenuEntries(const ToolTable& table)
{
    std::vector<ToolMenuEntry> entries;
    entries.reserve(std::size_t(table.count()));
    for (int i = 0; i < table.count(); ++i) {
        std::string caption = table.at(i).T_Name;
        // The limit counts bytes, not characters, and leaves out the three dots.
        if (caption.size() > kToolCaptionLimit) {
            // Cut at the start of a character, never inside a UTF-8 sequence.
            std::size_t cut = kToolCaptionLimit;
            // If a two-byte character fills bytes 99 and 100, cut steps back from 100 to 99 and
            // drops it whole.
            while (cut > 0 && (static_cast<unsigned char>(caption[cut]) & 0xC0) == 0x80)
                --cut;
            caption = caption.substr(0, cut) + "...";
        }
        // The title is read from the table again because caption has just been moved from.
        entries.push_back({std::move(caption), i, !table.at(i).T_Name.empty()});
    }
    return entries;
}

} // namespace vt

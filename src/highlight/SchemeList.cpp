#include "highlight/SchemeList.h"

#include "highlight/HglFile.h"
#include "platform/FileBytes.h"
#include "platform/FolderListing.h"
#include "platform/Paths.h"
#include "platform/AsciiCase.h"


namespace vt {

namespace {

// A name that stays a file inside the folder: a "/" would lead elsewhere.
bool isFileName(std::string_view name) { return name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos; }

// The name cut to at most limit bytes, never inside a UTF-8 character.
std::string_view cutName(std::string_view name, std::size_t limit)
{
    if (name.size() <= limit)
        return name;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

} // namespace

SchemeList SchemeList::Read(const std::string& schemesFolder)
{
    SchemeList list;
    for (const std::string& fileName : ListFiles(schemesFolder, ".hgl")) {
        if (list.entries_.size() == kMaxEntries)
            break;
        // A scheme is saved as its name with ".hgl": a file spelt otherwise ("Dark.HGL")
        // would get a second file beside it, so it is not listed.
        if (!fileName.ends_with(".hgl"))
            continue;
        // A file that cannot be read as a scheme (too large, unreadable, a pipe, a device)
        // is not listed, so that OK never writes over what the program did not read.
        std::string text;
        if (ReadUserFile(PathIn(schemesFolder, fileName), text, kMaxHglFileSize) != 0)
            continue;
        SchemeEntry entry{SchemeNameFromFile(fileName), HighlightScheme{}, false};
        ApplyHglText(text, entry.scheme);
        list.entries_.push_back(std::move(entry));
    }
    return list;
}

std::vector<std::size_t> SchemeList::shown() const
{
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].removed)
            indexes.push_back(i);
    return indexes;
}

std::optional<std::size_t> SchemeList::find(std::string_view fileName) const
{
    const std::string name = SchemeNameFromFile(fileName);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].removed && iequals(entries_[i].name, name))
            return i;
    return std::nullopt;
}

std::optional<std::size_t> SchemeList::add(std::string_view name)
{
    if (name.empty() || entries_.size() >= kMaxEntries)
        return std::nullopt;
    entries_.push_back(SchemeEntry{std::string(cutName(name, kMaxNameBytes)), HighlightScheme{}, false});
    return entries_.size() - 1;
}

void SchemeList::remove(std::size_t i) { entries_.at(i).removed = true; }

void SchemeList::save(const std::string& schemesFolder) const
{
    if (shown().empty())
        return;
    std::optional<std::string> firstFailure;
    for (const SchemeEntry& entry : entries_) {
        const std::string path = PathIn(schemesFolder, entry.name + ".hgl");
        // What is there must be a scheme file the program would read (or nothing): a new
        // entry under the name of a file that was not listed leaves that file alone.
        bool ok = isFileName(entry.name) && SchemeFileReplaceable(path);
        // The written file replaces the old one in one step, so a failed write leaves the
        // user's file as it was instead of deleted.
        if (ok && entry.removed)
            ok = RemoveFile(path) == 0;
        else if (ok)
            ok = ReplaceFile(path, HglText(entry.scheme), NewFileMode()) == 0;
        if (!ok && !firstFailure)
            firstFailure = path;
    }
    if (firstFailure)
        throw SchemeWriteError(*firstFailure);
}

} // namespace vt

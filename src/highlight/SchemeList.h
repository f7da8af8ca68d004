#pragma once
// The scheme list that the Options dialog works on: built from the Schemes folder each time
// the dialog opens, edited on the Highlighting page, and written back by OK. Cancel simply
// drops it.
//
// An entry the user removes keeps its place, marked removed, so that saving deletes its
// file in list order. The list holds at most 255 entries, removed ones included: listing
// takes the first 255 .hgl files that the folder yields, and adding to a full list adds
// nothing.

#include "highlight/HighlightScheme.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct SchemeEntry {
    std::string name;
    HighlightScheme scheme;
    bool removed = false;
};

class SchemeList {
public:
    static constexpr std::size_t kMaxEntries = 255;
    // A name and ".hgl" must fit the 255 bytes that a file name can have.
    static constexpr std::size_t kMaxNameBytes = 255 - 4;

    // Every "*.hgl" in the folder that is a scheme file the program reads (a regular file,
    // links followed, of at most kMaxHglFileSize bytes), in the order the folder lists them,
    // loaded over the creation defaults and named after its file. A missing folder gives
    // an empty list.
    static SchemeList Read(const std::string& schemesFolder);

    const std::vector<SchemeEntry>& entries() const { return entries_; }
    SchemeEntry& entry(std::size_t i) { return entries_.at(i); }
    const SchemeEntry& entry(std::size_t i) const { return entries_.at(i); }

    // The indexes of the entries that are not removed, in order: the lines of the page's
    // scheme selector.
    std::vector<std::size_t> shown() const;

    // The first entry, not removed, whose name equals the name of the scheme file
    // fileName (for example "Default.hgl"), compared without regard to case.
    std::optional<std::size_t> find(std::string_view fileName) const;

    // Appends a scheme with the creation defaults under name, cut to kMaxNameBytes at the
    // start of a UTF-8 character, so that its file can be written. Adds nothing for an
    // empty name or a full list.
    std::optional<std::size_t> add(std::string_view name);

    // Marks the entry removed; its file is deleted when the list is saved.
    void remove(std::size_t i);

    // Writes the list into the folder, entry by entry in list order: a removed entry's file
    // is deleted, every other entry's file is written anew. Does nothing when every entry is
    // removed. An entry that cannot be written (a name holding "/", a full disk, a file of its
    // name that is not SchemeFileReplaceable ...) does not stop the others; the first such
    // file is then reported by SchemeWriteError.
    void save(const std::string& schemesFolder) const;

private:
    std::vector<SchemeEntry> entries_;
};

} // namespace vt

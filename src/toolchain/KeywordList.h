#pragma once
// The keyword list as the Compilation page edits it: kept in alphabetical order without
// regard to letter case, each keyword at most once in any letter case.

#include <string>
#include <vector>

namespace vt {

class KeywordList {
public:
    explicit KeywordList(std::vector<std::string> keywords = {});

    const std::vector<std::string>& entries() const { return entries_; }
    // Adds the text as typed; refused (false) when it is empty or already listed in any case.
    bool add(const std::string& text);
    void removeAt(int index);
    // "*Warni", "*Error" and "Fatal".
    void setDefaults();

    // Whether the add button may be used for what the keyword field holds: some text
    // besides blanks at its ends.
    static bool addAllowed(const std::string& fieldText);

private:
    void sort();
    std::vector<std::string> entries_;
};

} // namespace vt

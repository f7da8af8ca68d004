// Profile (INI) files: presets, masks' companions, exported settings (ProfileFile::parse).
// Checks: what is read keeps the reader's buffers (values, name lists); the file's own text
// reads back as the same sections, keys and values; a key written reads back as written.
#include "FuzzCheck.h"
#include "platform/AsciiCase.h"
#include "platform/ProfileFile.h"

#include <set>
#include <string>
#include <vector>

using namespace vt;

namespace {

std::string lower(std::string s)
{
    for (char& c : s)
        c = lowerAscii(c);
    return s;
}

void checkReads(const ProfileFile& profile)
{
    std::size_t listBytes = 1;
    std::set<std::string> sections;
    for (const auto& section : profile.sectionNames()) {
        listBytes += section.size() + 1;
        FUZZ_CHECK(sections.insert(lower(section)).second);
        std::set<std::string> keys;
        for (const auto& key : profile.keyNames(section)) {
            FUZZ_CHECK(!key.empty());
            FUZZ_CHECK(keys.insert(lower(key)).second);
            // A listed key is found: two fallbacks give the same value (which may be either).
            const std::string value = profile.readString(section, key, "\x01");
            FUZZ_CHECK(value == profile.readString(section, key, "\x02"));
            FUZZ_CHECK(value.size() <= ProfileFile::kValueLimit);
            if (profile.valueCut(section, key))
                FUZZ_CHECK(value.size() == ProfileFile::kValueLimit);
        }
        FUZZ_CHECK(keys.size() <= profile.keyCount(section));
    }
    FUZZ_CHECK(listBytes <= ProfileFile::kNameListLimit + 1);
    FUZZ_CHECK(sections.size() <= profile.sectionCount());
}

void checkSame(const ProfileFile& a, const ProfileFile& b)
{
    FUZZ_CHECK(a.sectionNames() == b.sectionNames());
    FUZZ_CHECK(a.sectionCount() == b.sectionCount());
    for (const auto& section : a.sectionNames()) {
        FUZZ_CHECK(a.keyNames(section) == b.keyNames(section));
        FUZZ_CHECK(a.keyCount(section) == b.keyCount(section));
        for (const auto& key : a.keyNames(section))
            FUZZ_CHECK(a.readString(section, key, "") == b.readString(section, key, ""));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input = fuzz::text(data, size);
    // An optional tail after 0xFF 0xFE: section, key and value to write, 0xFF apart.
    std::string_view write;
    if (const std::size_t at = input.find("\xFF\xFE"); at != std::string_view::npos) {
        write = input.substr(at + 2);
        input = input.substr(0, at);
    }
    ProfileFile profile = ProfileFile::parse(input);
    checkReads(profile);
    checkSame(profile, ProfileFile::parse(profile.text()));

    if (!write.empty()) {
        const std::string section(fuzz::nextPart(write, '\xFF'));
        const std::string key(fuzz::nextPart(write, '\xFF'));
        const std::string value(write);
        try {
            profile.writeString(section, key, value);
        } catch (const ProfileError&) {
            return 0;
        }
        checkReads(profile);
        const ProfileFile reread = ProfileFile::parse(profile.text());
        checkSame(profile, reread);
        // The value reads back as the reader takes it: trimmed, unquoted and cut.
        FUZZ_CHECK(reread.readString(section, key, "\x01") == profile.readString(section, key, "\x02"));
        // A plain value (no blanks or quotes at its ends) reads back as it was.
        const auto plainEnd = [](char c) { return c != ' ' && c != '\t' && c != '"' && c != '\''; };
        if (!value.empty() && value.size() <= ProfileFile::kValueLimit && plainEnd(value.front())
            && plainEnd(value.back()))
            FUZZ_CHECK(reread.readString(section, key, "\x01") == value);
    }
    return 0;
}

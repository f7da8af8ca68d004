// Profile files as load() reads them on Windows (through the system's profile functions)
// beside the system's GetPrivateProfileStringA on the same files.
#include "platform/ProfileFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace vt {
namespace {

using Names = std::vector<std::string>;

// The system's reading of a file.
struct SystemProfile {
    std::string path;
    std::string read(const std::string& section, const std::string& key, const std::string& fallback) const
    {
        std::string buffer(ProfileFile::kValueLimit + 1, '\0');
        const DWORD n = ::GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), buffer.data(),
                                                   DWORD(buffer.size()), path.c_str());
        return buffer.substr(0, n);
    }
    Names list(const char* section) const
    {
        std::string buffer(ProfileFile::kNameListLimit, '\0');
        const DWORD n = section ? ::GetPrivateProfileStringA(section, nullptr, "", buffer.data(), DWORD(buffer.size()), path.c_str())
                                : ::GetPrivateProfileSectionNamesA(buffer.data(), DWORD(buffer.size()), path.c_str());
        Names names;
        for (std::size_t at = 0; at < n;) {
            const std::size_t end = buffer.find('\0', at);
            names.push_back(buffer.substr(at, end - at));
            at = end + 1;
        }
        return names;
    }
};

class ProfileFileSystemTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    // The file on disk for both readers.
    std::pair<ProfileFile, SystemProfile> both(const std::string& text)
    {
        const std::string path = temp / "t.ini";
        test::writeBytes(path, text);
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());  // no cached copy
        return {ProfileFile::load(path), SystemProfile{path}};
    }
};

TEST_F(ProfileFileSystemTest, ValuesLoseBlanksAndOnePairOfQuotesAsTheSystemsDo)
{
    const char* written[] = {
        "Default.hgl", " \t -1 \t ", "a  b", "\"Courier New\"", "  \" spaced \"  ", "'x'", "\"\"twice\"\"", "\"half'",
        "\"", "\"open", "\"\"", "", "a=b", "x ; y",
    };
    for (const char* w : written) {
        const auto [ours, system] = both(std::string("[S]\r\nKey=") + w + "\r\n");
        EXPECT_EQ(ours.readString("S", "Key", "fallback"), system.read("S", "Key", "fallback")) << "Key=" << w;
    }
}

TEST_F(ProfileFileSystemTest, NamesCaseAndLooseLinesReadAsTheSystemReadsThem)
{
    const auto [ours, system] = both("Orphan=before any section\r\n"
                                     "   [ Main ]   \r\n"
                                     "\t  Indented = yes\r\n"
                                     "no equals sign here\r\n"
                                     "; Comment=not a key\r\n"
                                     "Second=2\r\n"
                                     "[Other]\r\nA=9\r\nA=10\r\n");
    EXPECT_EQ(ours.sectionNames(), system.list(nullptr));
    EXPECT_EQ(ours.keyNames("main"), system.list("main"));
    for (const char* key : {"Indented", "INDENTED", "second", "Missing", "Comment"})
        EXPECT_EQ(ours.readString("MAIN", key, "none"), system.read("MAIN", key, "none")) << key;
    EXPECT_EQ(ours.readString("other", "a", "none"), system.read("other", "a", "none"));  // the first of two
    EXPECT_EQ(ours.readString("Nowhere", "A", "none"), system.read("Nowhere", "A", "none"));
}

// A section name given twice counts as its first section only, as the system reads it; the
// name lists still give each name once, and a line with nothing before its "=" is no key.
TEST_F(ProfileFileSystemTest, ARepeatedSectionReadsAsItsFirstOnly)
{
    const auto [loaded, system] = both("[Main]\r\nA=1\r\n=no name\r\n[MAIN]\r\nC=4\r\n");
    for (const char* key : {"A", "C"})
        EXPECT_EQ(loaded.readString("main", key, "none"), system.read("main", key, "none")) << key;
    EXPECT_EQ(loaded.readString("main", "C", "none"), "none");
    EXPECT_EQ(loaded.sectionNames(), (Names{"Main"}));
    EXPECT_EQ(loaded.keyNames("main"), (Names{"A"}));
}

// The bytes of a file without a byte-order mark come back as they were (the system reads them
// in the ANSI code page, 1251 here, and every byte has its character there); a file with the
// UTF-8 mark reads as UTF-8.
TEST_F(ProfileFileSystemTest, EveryByteComesBackAndAMarkedFileReadsAsUtf8)
{
    std::string high;
    for (int b = 0x80; b <= 0xFF; ++b)
        high += char(b);
    const std::string section = "\xD0\xE0\xE7\xE4\xE5\xEB";  // "Раздел" in 1251
    const auto [loaded, system] = both("[" + section + "]\r\nKey=" + high + "\r\n");
    EXPECT_EQ(loaded.sectionNames(), (Names{section}));
    EXPECT_EQ(loaded.readString(section, "Key", "none"), high);

    const std::string privet = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";  // "Привет" in UTF-8
    const auto [marked, _] = both("\xEF\xBB\xBF[S]\r\nKey=" + privet + "\r\n");
    EXPECT_EQ(marked.readString("S", "Key", "none"), privet);
}

// Only the sections that the name list's buffer holds are read (each costs the system a look
// at the whole file); the count still has them all.
TEST_F(ProfileFileSystemTest, SectionsPastTheNameListAreCountedNotRead)
{
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "[Section" + std::to_string(10000 + i) + "]\r\nK=" + std::to_string(i) + "\r\n";
    const auto [loaded, system] = both(text);
    const Names listed = loaded.sectionNames();
    // The system's list, but for the last name, which the system cuts to the buffer.
    Names whole = system.list(nullptr);
    ASSERT_FALSE(whole.empty());
    EXPECT_LT(whole.back().size(), std::string("Section10000").size());
    whole.pop_back();
    EXPECT_EQ(listed, whole);
    ASSERT_GT(listed.size(), 1000u);
    EXPECT_LT(listed.size(), 3000u);
    EXPECT_EQ(loaded.sectionCount(), 3000u);
    EXPECT_EQ(loaded.readString(listed.back(), "K", "none"), std::to_string(listed.size() - 1));
    EXPECT_EQ(loaded.readString("Section12999", "K", "none"), "none");
}

TEST_F(ProfileFileSystemTest, ALongValueIsCutToTheBufferAsTheSystemCutsIt)
{
    const std::string longest(ProfileFile::kValueLimit, 'v');
    const auto [ours, system] = both("[S]\r\nFits=" + longest + "\r\nLong=" + longest + "xyz\r\n");
    EXPECT_EQ(ours.readString("S", "Fits", ""), system.read("S", "Fits", ""));
    EXPECT_EQ(ours.readString("S", "Long", ""), system.read("S", "Long", ""));
}

} // namespace
} // namespace vt

// Our profile (INI) reader beside the system's GetPrivateProfileStringA on the same files.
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
        return {ProfileFile::parse(text), SystemProfile{path}};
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

// Where the two part: a section name given twice, and a line with nothing before its "=".
// Ours reads repeated sections as one and such a line as no key; Wine's reader lists the
// section twice, finds keys in the first only, and lists the empty name. The settings files
// the program writes have neither.
TEST_F(ProfileFileSystemTest, RepeatedSectionsAndEmptyNamesAreWhereTheyDiffer)
{
    const auto [ours, system] = both("[Main]\r\nA=1\r\n=no name\r\n[MAIN]\r\nC=4\r\n");
    EXPECT_EQ(ours.sectionNames(), (Names{"Main"}));
    EXPECT_EQ(system.list(nullptr), (Names{"Main", "MAIN"}));
    EXPECT_EQ(ours.keyNames("main"), (Names{"A", "C"}));
    EXPECT_EQ(system.list("main"), (Names{"A", ""}));
    EXPECT_EQ(ours.readString("main", "C", "none"), "4");
    EXPECT_EQ(system.read("main", "C", "none"), "none");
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

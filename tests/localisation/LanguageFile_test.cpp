/*
 * Tests of language files: how their text is parsed and looked up, how a folder of them is listed,
 * how their texts go into the program's messages, and whether the shipped files are complete. A
 * lookup is given the built-in text as its fallback, so a missing key, section or file shows as
 * that text, while find() returns no value. Most tests parse bytes in memory or load files written
 * to a temporary folder. The last two read the lng folder of the source tree, so a change to the
 * shipped files alone can make them fail.
 */
#include "localisation/LanguageFile.h"
#include "localisation/LanguageKeys.h"
#include "localisation/LanguageTexts.h"
#include "platform/ProfileFile.h"

#include "support/TempFolder.h"
#include "support/PosixOnly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace vt {
namespace {

using test::writeBytes;

TEST(LanguageFileTest, LooksUpValuesAsAProfileReaderWould)
{
    // Has blanks around the key and the value, an empty value and names in mixed case, as files
    // edited by hand do.
    const LanguageFile file = LanguageFile::fromBytes("[frmMain]\r\nmFile = &Fichier \r\nEMPTY=\r\n"
                                                      "[FRMREPLACE]\r\nbtnReplaceAll=Tout\r\n"
                                                      "[Encoding]\r\nEncoding=Yes\r\n");
    EXPECT_EQ(file.lookup("frmMain", "mFile", "&File"), "&Fichier");
    EXPECT_EQ(file.lookup("FRMMAIN", "MFILE", "&File"), "&Fichier");           // names without case
    // A key that is present but empty counts as translated: the result is the empty text, not the
    // fallback.
    EXPECT_EQ(file.lookup("frmMain", "Empty", "kept"), "");                     // present and empty
    EXPECT_EQ(file.lookup("frmMain", "mEdit", "&Edit"), "&Edit");               // missing key
    EXPECT_EQ(file.lookup("frmFind", "Caption", "Find"), "Find");               // missing section
    EXPECT_EQ(file.lookup("frmReplace", "btnReplaceAll ", "Replace All"), "Tout");  // the key's trailing blank
    EXPECT_TRUE(file.encodingOn());
    EXPECT_FALSE(LanguageFile().encodingOn());
    // A file object with nothing loaded answers with the fallback, so callers need no special case
    // for having no language.
    EXPECT_EQ(LanguageFile().lookup("frmMain", "mFile", "&File"), "&File");
}

TEST(LanguageFileTest, EncodingIsOnOnlyForYesExactlySo)
{
    // Section and key names are matched without case and blanks around the value are dropped, but
    // the value itself must be "Yes" letter for letter. The same key in another section does not
    // count.
    const struct {
        const char* text;
        bool on;
    } rows[] = {
        {"[Encoding]\nEncoding=Yes\n", true},  {"[encoding]\nENCODING= Yes \n", true},
        {"[Encoding]\nEncoding=yes\n", false}, {"[Encoding]\nEncoding=YES\n", false},
        {"[Encoding]\nEncoding=\n", false},    {"[Encoding]\nEncoding=No\n", false},
        {"[frmMain]\nEncoding=Yes\n", false},  {"", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(LanguageFile::fromBytes(row.text).encodingOn(), row.on) << row.text;
}

TEST(LanguageFileTest, ReadsUtf8AsItIsAndOtherFilesAsCodePage1251)
{
    // "Файл" in UTF-8 and in code page 1251.
    const std::string utf8 = "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB";
    EXPECT_EQ(LanguageFile::fromBytes("[frmMain]\nmFile=" + utf8 + "\n").lookup("frmMain", "mFile", ""), utf8);
    // D4 opens a two-byte sequence in UTF-8 and E0 cannot continue it, so these bytes are not
    // UTF-8. They are read as code page 1251 and come out converted to UTF-8.
    EXPECT_EQ(LanguageFile::fromBytes("[frmMain]\nmFile=\xD4\xE0\xE9\xEB\n").lookup("frmMain", "mFile", ""), utf8);
}

TEST(LanguageFileTest, CutsValuesAt2047Characters)
{
    const std::string letter = "\xD0\x96";  // Ж: two bytes in UTF-8
    std::string cyrillic;
    for (int i = 0; i < 3000; ++i)
        cyrillic += letter;
    // Latin and Cyrillic are over the limit, while Short has exactly 2047 characters and must come
    // back whole.
    const LanguageFile file = LanguageFile::fromBytes("[S]\nLatin=" + std::string(3000, 'a') + "\nCyrillic=" + cyrillic
                                                      + "\nShort=" + std::string(2047, 'b') + "\n");
    EXPECT_EQ(file.lookup("S", "Latin", ""), std::string(2047, 'a'));
    // The limit counts characters, not bytes: 2047 letters of two bytes each make 4094 bytes, with
    // no letter cut in half.
    EXPECT_EQ(file.lookup("S", "Cyrillic", "").size(), 2047 * letter.size());
    EXPECT_EQ(file.lookup("S", "Short", ""), std::string(2047, 'b'));
}

TEST(LanguageFileTest, HostileFilesReadAsNoFileOrAsWhatTheyHold)
{
    test::TempFolder folder;
    const std::string base = folder.path().string() + "/";
    std::string binary;
    // 7919 is odd, so each run of 256 steps gives each byte value once, zero bytes and line ends
    // among them; 4096 bytes hold 16 such runs.
    for (int i = 0; i < 4096; ++i)
        binary += char(i * 7919 % 256);
    writeBytes(base + "binary.lng", binary);
    // One value far over the limit, followed by a section line of the same length that is never
    // closed.
    writeBytes(base + "long.lng", "[frmMain]\nmFile=" + std::string(100 * 1024, 'x') + "\n" + std::string(100 * 1024, '[') + "\n");
    std::string many = "[frmMain]\n";
    for (int i = 0; i < 10000; ++i)
        many += "Key" + std::to_string(i) + "=v" + std::to_string(i) + "\n";
    // Comes after 10000 other keys and in another case than the lookup uses, so the search must
    // reach the end of the section and still ignore case.
    many += "mfile=&Many\n";
    writeBytes(base + "many.lng", many);
    // One byte over the limit, so the file is refused for its size; as it holds blanks alone, the
    // lookup below gives the fallback.
    writeBytes(base + "big.lng", std::string(LanguageFile::kMaxFileSize + 1, ' '));
    std::filesystem::create_directory(base + "folder.lng");
#ifndef _WIN32
    // A FIFO without a writer would block a plain open for reading, so load() has to return
    // without waiting on it.
    ASSERT_EQ(::mkfifo((base + "fifo.lng").c_str(), 0600), 0);
#endif

    EXPECT_EQ(LanguageFile::load(base + "binary.lng").lookup("frmMain", "mFile", "&File"), "&File");
    EXPECT_EQ(LanguageFile::load(base + "long.lng").lookup("frmMain", "mFile", "").size(), LanguageFile::kValueLimit);
    EXPECT_EQ(LanguageFile::load(base + "many.lng").lookup("frmMain", "MFile", ""), "&Many");
    EXPECT_EQ(LanguageFile::load(base + "many.lng").lookup("frmMain", "Key9999", ""), "v9999");
    // None of these can be loaded, and each behaves like an empty file without an exception. On
    // Windows fifo.lng is not made and counts as one more missing file.
    for (const char* none : {"big.lng", "folder.lng", "fifo.lng", "missing.lng"})
        EXPECT_EQ(LanguageFile::load(base + none).lookup("frmMain", "mFile", "&File"), "&File") << none;
}

TEST(LanguageFileTest, ListsLanguageFilesByNameWithTheirPictures)
{
    VT_POSIX_ONLY("names that differ in case only are one file on Windows");
    test::TempFolder folder;
    const std::string base = folder.path().string() + "/";
    // Four of these are languages. The extension is matched without case, the last extension alone
    // is cut from My.Lang.lng, and ".lng" has no name to list. The pictures belong to Russian and
    // Old.
    for (const char* name : {"English.lng", "My.Lang.lng", "Old.LNG", "notes.txt", "Russian.lng", "Russian.ico", "Old.png", ".lng"})
        writeBytes(base + name, "");
    // A folder whose name ends in .lng is no language.
    std::filesystem::create_directory(base + "x.lng");

    std::vector<LanguageEntry> listed = ListLanguages(base);
    // Sorted here, so that the checks by index do not depend on the order in which the files are
    // listed.
    std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0].name, "English");
    EXPECT_EQ(listed[0].iconPath, "");
    EXPECT_EQ(listed[1].name, "My.Lang");
    EXPECT_EQ(listed[2].name, "Old");
    EXPECT_EQ(listed[2].iconPath, base + "Old.png");
    EXPECT_EQ(listed[3].name, "Russian");
    EXPECT_EQ(listed[3].iconPath, base + "Russian.ico");
    // The path uses the file's real name, with its extension in capitals. For a name that matches
    // no file it is the name with ".lng" added, as for "english" below.
    EXPECT_EQ(LanguageFilePath(base, "Old"), base + "Old.LNG");
    EXPECT_EQ(LanguageFilePath(base, "My.Lang"), base + "My.Lang.lng");
    EXPECT_EQ(LanguageFilePath(base, "english"), base + "english.lng");  // names compare exactly
    EXPECT_TRUE(ListLanguages(base + "missing/").empty());

    for (int i = 0; i < 1000; ++i)
        writeBytes(base + "L" + std::to_string(i) + ".lng", "");
    // The 4 languages from above and 1000 new ones: the list is not cut.
    EXPECT_EQ(ListLanguages(base).size(), 1004u);
}

TEST(LanguageFileTest, TheFolderIsLngOrLng)
{
    VT_POSIX_ONLY("names that differ in case only are one file on Windows");
    test::TempFolder folder;
    const std::string base = folder.path().string() + "/";
    // With neither folder present the answer is the lower-case name, so callers get a path in any
    // case.
    EXPECT_EQ(LanguageFolder(base), base + "lng/");
    std::filesystem::create_directory(base + "Lng");
    EXPECT_EQ(LanguageFolder(base), base + "Lng/");
    std::filesystem::create_directory(base + "lng");
    // Both spellings exist now, and the lower-case one is preferred.
    EXPECT_EQ(LanguageFolder(base), base + "lng/");
}

TEST(LanguageTextsTest, MessagesTakeTheirKeysOnlyWithTheSameValuesToShow)
{
    MessageTexts texts;
    // A text is taken when its placeholders agree with the built-in ones in number and kind.
    // Otherwise the formatting would meet values it has no place for, or a place without a value.
    ApplyMessageTexts(LanguageFile::fromBytes("[frmMain]\n"
                                              "_StringNotFound=Nicht gefunden: \"%s\"\n"
                                              "_ReplaceOccurrence=Ersetzen?\n"           // the %s gone
                                              "_BuildBusy=%s und %s\n"                   // one too many
                                              "_FileTooLarge=%s MB\n"                    // another kind
                                              "_PutBackFailed=%s: %s.\n"
                                              "_Labels=\n"
                                              "_Row=Zeile \n"),
                      texts);
    const MessageTexts builtIn;
    EXPECT_EQ(texts.stringNotFound, "Nicht gefunden: \"%s\"");
    EXPECT_EQ(texts.replaceOccurrence, builtIn.replaceOccurrence);
    EXPECT_EQ(texts.buildBusy, builtIn.buildBusy);
    EXPECT_EQ(texts.fileTooLarge, builtIn.fileTooLarge);
    EXPECT_EQ(texts.putBackFailed, "%s: %s.");
    // An empty text has no placeholders to disagree about, so it is accepted and blanks the label.
    EXPECT_EQ(texts.labels, "");
    // The blank at the end of the line is lost in reading, as with other values.
    EXPECT_EQ(texts.row, "Zeile");

    // Quotes around the whole value are taken off and keep the blank inside them, which is how a
    // language can have a space after the word.
    ApplyMessageTexts(LanguageFile::fromBytes("[frmMain]\n_LineCount=\"Zeilen: \"\n"), texts);
    EXPECT_EQ(texts.lineCount, std::optional<std::string>("Zeilen: "));

    // The next language without these keys keeps the message texts, not the status words, and
    // its line count takes the word of the caret's line again.
    ApplyMessageTexts(LanguageFile::fromBytes("[frmMain]\n_Col=Spalte\n"), texts);
    // The same texts object goes through all three calls, so this shows what one language leaves
    // behind for the next.
    EXPECT_EQ(texts.stringNotFound, "Nicht gefunden: \"%s\"");
    EXPECT_EQ(texts.row, "Row: ");
    EXPECT_EQ(texts.col, "Spalte");
    EXPECT_EQ(texts.insert, "Ins");
    EXPECT_FALSE(texts.lineCount);
}

// Every key the program looks up, in both shipped language files.
TEST(ShippedLanguagesTest, HoldEveryKeyTheProgramLooksUp)
{
    const std::string folder = std::string(VELTRANO_SOURCE_DIR) + "/lng/";
    const LanguageFile english = LanguageFile::load(folder + "English.lng");
    const LanguageFile russian = LanguageFile::load(folder + "Russian.lng");
    const MessageTexts builtIn;
    for (const auto* keys : {&MessageKeys(), &StatusWordKeys()}) {
        for (const MessageKey& key : *keys) {
            // The English file must repeat the built-in text exactly. The key holds a pointer to a
            // member, so one table serves to read any MessageTexts.
            EXPECT_EQ(english.find("frmMain", key.key), builtIn.*key.text) << key.key;
            const std::optional<std::string> translated = russian.find("frmMain", key.key);
            // Stops the test here, since the next check reads the value.
            ASSERT_TRUE(translated) << key.key;
            EXPECT_TRUE(SamePlaceholders(*translated, builtIn.*key.text)) << key.key;
        }
    }
    // For captions the presence of the key is enough, so an empty text passes.
    for (const WindowKeys& window : DialogKeys())
        for (const CaptionKey& key : window.keys)
            for (const LanguageFile* file : {&english, &russian})
                EXPECT_TRUE(file->find(window.section, key.key)) << window.section << " " << key.key;
    for (const CaptionKey& key : MainWindowKeys())
        for (const LanguageFile* file : {&english, &russian})
            EXPECT_TRUE(file->find("frmMain", key.key)) << key.key;
    EXPECT_FALSE(english.encodingOn());
    EXPECT_TRUE(russian.encodingOn());
}

// "English (plain)" holds every key of English.lng, so that switching to it from any language
// replaces every text; each of its texts takes the same values as the English one, and none of
// the old misspellings is left.
TEST(ShippedLanguagesTest, PlainEnglishHoldsEveryKeyOfEnglishWithItsPlaceholders)
{
    const std::string folder = std::string(VELTRANO_SOURCE_DIR) + "/lng/";
    // Loaded as a profile because the loops need the section and key names; the plain file is also
    // loaded as a LanguageFile, to be searched the way the program does it.
    const ProfileFile english = ProfileFile::load(folder + "English.lng");
    const ProfileFile plain = ProfileFile::load(folder + "English (plain).lng");
    const LanguageFile plainLanguage = LanguageFile::load(folder + "English (plain).lng");
    int keys = 0;
    for (const std::string& section : english.sectionNames())
        for (const std::string& key : english.keyNames(section)) {
            ++keys;
            const std::optional<std::string> text = plainLanguage.find(section, key);
            if (!text) {
                ADD_FAILURE() << "English (plain).lng lacks [" << section << "] " << key;
                // Goes on to the next key, so that one run reports all the missing ones.
                continue;
            }
            EXPECT_TRUE(SamePlaceholders(*text, english.readString(section, key, "")))
                << "[" << section << "] " << key << ": " << *text;
        }
    // Guards the loops above: if English.lng were not found there would be no keys to check, and
    // the test would pass without having compared anything.
    EXPECT_GT(keys, 300);
    EXPECT_EQ(plainLanguage.find("frmMain", kLineCountKey), std::optional<std::string>("Lines:"));
    EXPECT_FALSE(plainLanguage.encodingOn());

    const char* const misspelt[] = {"Toogle", "Macroses", "Nym.systems", "Destanation", "Enviroment", "Underlint",
                                    "Debuger",  "Parametres", "runing", "alrady", "Highligth"};
    for (const std::string& section : plain.sectionNames())
        for (const std::string& key : plain.keyNames(section)) {
            const std::string text = plain.readString(section, key, "");
            // Searches for the word inside the text with its case, so "Macroses" is also found in
            // the middle of a longer caption.
            for (const char* word : misspelt)
                EXPECT_EQ(text.find(word), std::string::npos) << "[" << section << "] " << key << ": " << text;
        }
    // The words the issue names, in their places.
    EXPECT_EQ(plainLanguage.find("frmMain", "mOpenMask"), std::optional<std::string>("&Template..."));
    EXPECT_EQ(plainLanguage.find("frmMain", "mComment"), std::optional<std::string>("Co&mment"));
    EXPECT_EQ(plainLanguage.find("frmMain", "mUnComment"), std::optional<std::string>("U&ncomment"));
}

} // namespace
} // namespace vt

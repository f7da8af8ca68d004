/*
 * Drives the encoding commands against a host that records what it is told and a prompter that
 * answers from a script. Entering DOS or WIN sets the input encoding, font and status panels,
 * while a conversion rewrites the bytes and leaves the input encoding as it was. Viewing as UTF-8
 * only changes how the same bytes are shown. The enter and conversion commands do nothing until
 * applyLanguage(true) has switched the feature on. The host's modified flag and replacement count
 * tell whether text was written.
 */
#include "document/EncodingCommands.h"

#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

class FakeEncodingHost : public EncodingHost {
public:
    std::string text;
    TextForm form = TextForm::SingleByte;
    bool modified = false;
    InputEncoding font = InputEncoding::Ansi;
    std::string fontName;
    // Kept apart from typing because selectEncoding sets both but setTyping only the other:
    // switching the feature off after enterDos leaves this at Ascii while typing returns to Ansi.
    InputEncoding checked = InputEncoding::Ansi;
    InputEncoding typing = InputEncoding::Ansi;
    bool commandsShown = false;
    // Indexed directly by the panel number, so 0 to 3 are the valid ones. The tests read 2 for the
    // encoding and 3 for the font with its size.
    std::string panels[4];
    int replacements = 0;

    std::string documentText() const override { return text; }
    TextForm textForm() const override { return form; }
    // Sets the modified flag even when the bytes are equal to the old ones, so converting 7-bit
    // text still shows up as a write.
    void replaceText(const std::string& bytes, TextForm f) override
    {
        text = bytes;
        form = f;
        modified = true;
        ++replacements;
    }
    // Leaves modified and replacements alone, which lets a test tell a change of view from a
    // change of bytes.
    void showTextForm(TextForm f) override { form = f; }
    void showFont(InputEncoding which, const FontSpec& face) override
    {
        font = which;
        fontName = face.name;
    }
    InputEncoding shownFont() const override { return font; }
    void selectEncoding(InputEncoding encoding, const FontSpec& face) override
    {
        checked = encoding;
        typing = encoding;
        showFont(encoding, face);
    }
    void setTyping(InputEncoding encoding) override { typing = encoding; }
    void showEncodingCommands(bool shown) override { commandsShown = shown; }
    void setStatusText(int panel, const std::string& t) override { panels[panel] = t; }
};

class EncodingCommandsTest : public ::testing::Test {
protected:
    // The commands object is built before this body runs, yet it works with the faces set here: it
    // refers to the fixture's fonts and does not copy them. That is also why the tests can read
    // fonts.current after a command.
    EncodingCommandsTest()
    {
        fonts.ansi = {"Courier New", 11};
        fonts.ascii = {"Terminal", 14};
    }

    FakeEncodingHost host;
    test::ScriptedPrompter prompter;
    EncodingFonts fonts;
    MessageTexts texts;
    // Stays last: members are initialised in the order of declaration, and this one takes the four
    // above.
    EncodingCommands commands{host, prompter, fonts, texts};
};

// "Привет" in the two code pages and in UTF-8.
const std::string kDos = "; \x8F\xE0\xA8\xA2\xA5\xE2";
const std::string kWin = "; \xCF\xF0\xE8\xE2\xE5\xF2";
const std::string kUtf8 = "; \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";

TEST_F(EncodingCommandsTest, EverythingIsInertWhileTheFeatureIsOff)
{
    host.text = kWin;
    commands.enterDos();
    commands.toAscii();
    commands.toAnsi();
    commands.toUtf8();
    EXPECT_EQ(host.text, kWin);
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(host.checked, InputEncoding::Ansi);
    EXPECT_EQ(fonts.current, InputEncoding::Ansi);
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(host.panels[2], "");
}

TEST_F(EncodingCommandsTest, EnterCommandsSetEncodingFontAndPanelsButNoText)
{
    commands.applyLanguage(true);
    EXPECT_TRUE(host.commandsShown);
    // Switching the feature on fills the panel by itself, before any enter command has run.
    EXPECT_EQ(host.panels[2], "WIN");
    host.text = kWin;

    commands.enterDos();
    EXPECT_EQ(fonts.current, InputEncoding::Ascii);
    EXPECT_EQ(host.checked, InputEncoding::Ascii);
    EXPECT_EQ(host.typing, InputEncoding::Ascii);
    EXPECT_EQ(host.fontName, "Terminal");
    EXPECT_EQ(host.panels[2], "DOS");
    EXPECT_EQ(host.panels[3], "Terminal:14");

    commands.enterWin();
    EXPECT_EQ(host.checked, InputEncoding::Ansi);
    EXPECT_EQ(host.panels[2], "WIN");
    EXPECT_EQ(host.panels[3], "Courier New:11");
    EXPECT_EQ(host.text, kWin);
    EXPECT_FALSE(host.modified);
}

// Off: the entries go, panel 2 is cleared, typing is WIN again; font and checks stay.
TEST_F(EncodingCommandsTest, LanguageWithoutTheFeatureFallsBackToWin)
{
    commands.applyLanguage(true);
    commands.enterDos();
    commands.applyLanguage(false);
    EXPECT_FALSE(host.commandsShown);
    EXPECT_EQ(host.panels[2], "");
    EXPECT_EQ(fonts.current, InputEncoding::Ansi);
    EXPECT_EQ(host.typing, InputEncoding::Ansi);
    EXPECT_EQ(host.checked, InputEncoding::Ascii);
    EXPECT_EQ(host.font, InputEncoding::Ascii);
}

TEST_F(EncodingCommandsTest, ConversionsAskOnlyWhenTheTextSeemsConvertedAlready)
{
    const struct {
        const char* name;
        std::string text;
        bool toAnsi;
        // A question is due only when the bytes seem to be in the target code page already. 7-bit
        // text is the same in both code pages and is converted without one.
        bool asks;
        // Ok converts the bytes just as they are, so WIN text sent to ANSI is expected to go
        // through DosToWin and not to stay unchanged.
        std::string result;
    } cases[] = {
        {"DOS text to ANSI", kDos, true, false, kWin},
        {"WIN text to ASCII", kWin, false, false, kDos},
        {"WIN text to ANSI", kWin, true, true, DosToWin(kWin)},
        {"DOS text to ASCII", kDos, false, true, WinToDos(kDos)},
        {"7-bit text to ANSI", "mov ax, bx", true, false, "mov ax, bx"},
        {"7-bit text to ASCII", "mov ax, bx", false, false, "mov ax, bx"},
    };
    for (const auto& c : cases) {
        FakeEncodingHost h;
        test::ScriptedPrompter p;
        // A copy for each row, so that an encoding set in one does not carry over to the next.
        EncodingFonts f = fonts;
        EncodingCommands cmd{h, p, f, texts};
        cmd.applyLanguage(true);
        h.text = c.text;
        // Starts with the font opposite to the target, otherwise the font check below would pass
        // even if the command never changed it.
        h.font = c.toAnsi ? InputEncoding::Ascii : InputEncoding::Ansi;
        // Queued also for rows that expect no question; the size of p.asked shows whether one
        // came.
        p.answers = {MsgAnswer::Ok};
        c.toAnsi ? cmd.toAnsi() : cmd.toAscii();
        EXPECT_EQ(h.text, c.result) << c.name;
        EXPECT_TRUE(h.modified) << c.name;
        EXPECT_EQ(h.font, c.toAnsi ? InputEncoding::Ansi : InputEncoding::Ascii) << c.name;
        EXPECT_EQ(h.checked, InputEncoding::Ansi) << c.name << ": the input encoding stays";
        EXPECT_EQ(h.panels[2], "WIN") << c.name;
        // Has to stop the test on a mismatch, because asked[0] is read next.
        ASSERT_EQ(p.asked.size(), c.asks ? 1u : 0u) << c.name;
        if (c.asks) {
            EXPECT_EQ(p.asked[0].text, c.toAnsi ? "Текст уже находится в кодировке ANSI. Всё равно перевести?"
                                                : "Текст уже находится в кодировке ASCII. Всё равно перевести?");
            EXPECT_EQ(p.asked[0].caption, "Вопрос");
            EXPECT_EQ(p.asked[0].icon, MsgIcon::Question);
            EXPECT_EQ(p.asked[0].buttons, MsgButtons::OkCancel);
        }
    }
}

TEST_F(EncodingCommandsTest, CancelLeavesTextFontAndModifiedFlag)
{
    commands.applyLanguage(true);
    host.text = kWin;
    prompter.answers = {MsgAnswer::Cancel};
    commands.toAnsi();
    EXPECT_EQ(host.text, kWin);
    EXPECT_EQ(host.replacements, 0);
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(host.font, InputEncoding::Ansi);
    EXPECT_EQ(prompter.asked.size(), 1u);
}

TEST_F(EncodingCommandsTest, Utf8TextIsEncodedIntoTheCodePageAfterNamingWhatItLoses)
{
    commands.applyLanguage(true);
    host.form = TextForm::Utf8;
    host.text = kUtf8 + " \xE2\x9C\x93\xE2\x82\xAC\xE2\x9C\x93";  // ✓€✓

    prompter.answers = {MsgAnswer::Cancel};
    commands.toAscii();
    ASSERT_EQ(prompter.asked.size(), 1u);
    // Lost characters are named once each, in order of appearance: the text ends in ✓€✓, the
    // message lists ✓€.
    EXPECT_NE(prompter.asked[0].text.find("\xE2\x9C\x93\xE2\x82\xAC \xD0\xBD"), std::string::npos) << prompter.asked[0].text;
    EXPECT_NE(prompter.asked[0].text.find("ASCII"), std::string::npos);
    EXPECT_EQ(prompter.asked[0].caption, "Вопрос");
    EXPECT_EQ(host.replacements, 0);

    prompter.answers = {MsgAnswer::Ok};
    commands.toAscii();
    // One question mark for each lost character, not for each byte: nine bytes of UTF-8 become
    // three marks.
    EXPECT_EQ(host.text, kDos + " ???");
    EXPECT_EQ(host.form, TextForm::SingleByte);
    EXPECT_EQ(host.font, InputEncoding::Ascii);
    EXPECT_TRUE(host.modified);

    // Everything fits: no question. The euro sign is in 1251.
    host.form = TextForm::Utf8;
    host.text = kUtf8 + " \xE2\x82\xAC";
    commands.toAnsi();
    EXPECT_EQ(host.text, kWin + " \x88");
    // Still the two questions from the toAscii calls; toAnsi added none.
    EXPECT_EQ(prompter.asked.size(), 2u);
}

TEST_F(EncodingCommandsTest, SingleByteTextBecomesUtf8InTheCodePageItIsShownIn)
{
    commands.applyLanguage(true);
    host.text = kDos;
    // The font alone picks the code page to decode from: the input encoding is still ANSI after
    // applyLanguage, yet the bytes must be read as DOS.
    host.font = InputEncoding::Ascii;
    commands.toUtf8();
    EXPECT_EQ(host.text, kUtf8);
    EXPECT_EQ(host.form, TextForm::Utf8);
    EXPECT_TRUE(host.modified);

    FakeEncodingHost win;
    EncodingCommands fromWin{win, prompter, fonts, texts};
    fromWin.applyLanguage(true);
    win.text = kWin;
    fromWin.toUtf8();
    EXPECT_EQ(win.text, kUtf8);
    // A UTF-8 text stays as it is.
    fromWin.toUtf8();
    // Still 1 after the second call, so a text already in UTF-8 is not even rewritten with equal
    // bytes.
    EXPECT_EQ(win.replacements, 1);
    EXPECT_TRUE(prompter.asked.empty());
}

// The same bytes shown the other way: no byte, no modified flag changes, in every language.
TEST_F(EncodingCommandsTest, ViewAsUtf8SwitchesHowTheBytesAreShown)
{
    host.text = "; \xE8\xA0\xA3\r\n";  // 866 "шаг", and U+8823 in UTF-8
    // Runs without applyLanguage before it, so this command must not depend on the feature being
    // on.
    commands.viewAsUtf8();
    EXPECT_EQ(host.form, TextForm::Utf8);
    commands.viewAsUtf8();
    EXPECT_EQ(host.form, TextForm::SingleByte);
    EXPECT_EQ(host.text, "; \xE8\xA0\xA3\r\n");
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(host.replacements, 0);
    EXPECT_TRUE(prompter.asked.empty());
}

// A text that is not UTF-8 stays as it is, and the message names the first line that is not:
// line breaks of every kind count.
TEST_F(EncodingCommandsTest, ViewAsUtf8RefusesATextThatIsNotUtf8)
{
    host.text = "mov ax, 1\r\n; \xD0\x90\n\r" + kWin;
    commands.viewAsUtf8();
    EXPECT_EQ(host.form, TextForm::SingleByte);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Line 4 holds bytes that are not UTF-8, so the text cannot be shown as UTF-8.");
    EXPECT_EQ(prompter.asked[0].caption, "Veltrano");
    EXPECT_EQ(prompter.asked[0].buttons, MsgButtons::Ok);
    EXPECT_FALSE(host.modified);
}

// Ctrl+W and Ctrl+D on a text shown as UTF-8 show its bytes in the code page of their font.
TEST_F(EncodingCommandsTest, EnterCommandsShowAUtf8TextInTheirCodePage)
{
    commands.applyLanguage(true);
    host.form = TextForm::Utf8;
    host.text = kUtf8;
    commands.enterDos();
    EXPECT_EQ(host.form, TextForm::SingleByte);
    EXPECT_EQ(host.font, InputEncoding::Ascii);
    EXPECT_EQ(host.panels[2], "DOS");
    EXPECT_EQ(host.text, kUtf8);
    EXPECT_FALSE(host.modified);

    // Off, they do nothing, also to the form.
    commands.applyLanguage(false);
    // Put back by hand, since enterDos left the form at SingleByte; an enterWin that still acted
    // would change it again.
    host.form = TextForm::Utf8;
    commands.enterWin();
    EXPECT_EQ(host.form, TextForm::Utf8);
}

} // namespace
} // namespace vt

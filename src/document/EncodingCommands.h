#pragma once
// The input encoding commands of the Edit menu ("Enter in ANSI (Win)", "Enter in ASCII (Dos)")
// and the whole-text conversions of "Encode To.." (ANSI, ASCII, UTF-8). They exist only while
// the language file switches the encoding feature on; otherwise each does nothing. "View as
// UTF-8" is there in every language: it only shows the bytes another way.

#include "document/TxtWork.h"
#include "localisation/MessageTexts.h"
#include "platform/Prompter.h"
#include "base/InputEncoding.h"

#include <string>

namespace vt {

// What the commands read and change in the window.
class EncodingHost {
public:
    virtual ~EncodingHost() = default;

    virtual std::string documentText() const = 0;
    virtual TextForm textForm() const = 0;
    // Puts bytes in place of the whole text, held in the form given, and sets the modified flag.
    virtual void replaceText(const std::string& bytes, TextForm form) = 0;
    // Shows the same bytes in another form (UTF-8, or single-byte in the code page of the
    // font shown); nothing else changes.
    virtual void showTextForm(TextForm form) = 0;
    // The editor takes the font of an encoding and shows single-byte text in its code page
    // (ANSI: 1251, ASCII: 866). The Enter commands' check marks stay.
    virtual void showFont(InputEncoding which, const FontSpec& font) = 0;
    // The code page of the font the editor has now.
    virtual InputEncoding shownFont() const = 0;
    // Checks the Enter command of the encoding and unchecks the other, gives the editor the
    // encoding's font, and has typed characters follow the encoding (DOS: through CharToOem).
    virtual void selectEncoding(InputEncoding encoding, const FontSpec& font) = 0;
    // Only typed characters follow the encoding; checks and font stay.
    virtual void setTyping(InputEncoding encoding) = 0;
    // Shows or hides "Enter in ANSI (Win)", "Enter in ASCII (Dos)" and "Encode To..".
    virtual void showEncodingCommands(bool shown) = 0;
    virtual void setStatusText(int panel, const std::string& text) = 0;
};

class EncodingCommands {
public:
    // fonts is the window's input encoding and its two fonts, which the settings keep.
    EncodingCommands(EncodingHost& host, Prompter& prompter, EncodingFonts& fonts, const MessageTexts& texts)
        : host_(host), prompter_(prompter), fonts_(fonts), texts_(texts)
    {
    }

    bool featureOn() const { return featureOn_; }
    // A language file was applied: on exactly when it switches the feature on.
    void applyLanguage(bool featureOn);

    // The input encoding and its font; a text shown as UTF-8 is shown a byte a character again,
    // in that font's code page, with no byte changed.
    void enterWin() { enter(InputEncoding::Ansi); }
    void enterDos() { enter(InputEncoding::Ascii); }
    // "View as UTF-8" switches between the two ways of showing the same bytes: a single-byte
    // text that is valid UTF-8 is shown as UTF-8 (one that is not stays, with a message naming
    // the line), a UTF-8 text a byte a character in the code page of the font shown.
    void viewAsUtf8();
    // A single-byte text is converted by the byte table, after a question when it already
    // seems to be in the target; a UTF-8 text is encoded into the code page, after a question
    // naming the characters the code page cannot hold (they become '?').
    void toAnsi() { convertTo(InputEncoding::Ansi); }
    void toAscii() { convertTo(InputEncoding::Ascii); }
    // A single-byte text, read in the code page of the font the editor shows, becomes UTF-8.
    void toUtf8();

private:
    void enter(InputEncoding encoding);
    void convertTo(InputEncoding target);
    bool confirmed(const std::string& question);

    EncodingHost& host_;
    Prompter& prompter_;
    EncodingFonts& fonts_;
    const MessageTexts& texts_;
    bool featureOn_ = false;
};

} // namespace vt

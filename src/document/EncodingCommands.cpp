#include "document/EncodingCommands.h"

#include "document/TextEncoding.h"
#include "platform/AppCaption.h"

namespace vt {

namespace {

// The questions are the program's own Russian texts in every language that has the feature.
constexpr const char* kQuestionCaption = "Вопрос";
constexpr const char* kAlreadyAnsi = "Текст уже находится в кодировке ANSI. Всё равно перевести?";
constexpr const char* kAlreadyAscii = "Текст уже находится в кодировке ASCII. Всё равно перевести?";
// %s is the characters, %p the code page's name.
constexpr const char* kUnencodable = "Символы %s нельзя записать в кодировке %p: они будут заменены на \"?\". "
                                     "Всё равно перевести?";

// The line (from 1) of a byte, as the editor breaks lines: at CR LF, LF and a lone CR.
int lineOf(std::string_view text, std::size_t at)
{
    int line = 1;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    return line;
}

// Replaces the first occurrence only; a text without the key comes back unchanged.
std::string replaced(std::string text, const std::string& key, const std::string& value)
{
    const auto at = text.find(key);
    return at == std::string::npos ? text : text.replace(at, key.size(), value);
}

} // namespace

void EncodingCommands::applyLanguage(bool featureOn)
{
    featureOn_ = featureOn;
    host_.showEncodingCommands(featureOn);
    if (featureOn) {
        host_.setStatusText(2, encodingName(fonts_.current));
        return;
    }
    // The font and the checks stay as they were until the next start.
    host_.setStatusText(2, "");
    fonts_.current = InputEncoding::Ansi;
    host_.setTyping(InputEncoding::Ansi);
}

void EncodingCommands::enter(InputEncoding encoding)
{
    if (!featureOn_)
        return;
    // The code page of the font is the point of the command, also on a UTF-8 text.
    if (host_.textForm() == TextForm::Utf8)
        host_.showTextForm(TextForm::SingleByte);
    fonts_.current = encoding;
    host_.selectEncoding(encoding, fonts_.currentFont());
    host_.setStatusText(2, encodingName(encoding));
    host_.setStatusText(3, fontStatus(fonts_.currentFont()));
}

bool EncodingCommands::confirmed(const std::string& question)
{
    return prompter_.message(question, kQuestionCaption, MsgIcon::Question, MsgButtons::OkCancel) == MsgAnswer::Ok;
}

void EncodingCommands::convertTo(InputEncoding target)
{
    if (!featureOn_)
        return;
    const bool ansi = target == InputEncoding::Ansi;
    const FontSpec& font = ansi ? fonts_.ansi : fonts_.ascii;
    const std::string text = host_.documentText();
    // The form decides the route: UTF-8 is encoded into the target page, while single-byte text is
    // taken to be in the other code page and mapped across.
    if (host_.textForm() == TextForm::Utf8) {
        const TextEncoding page = ansi ? TextEncoding::Windows1251 : TextEncoding::Dos866;
        const std::string lost = unencodableCharacters(text, page);
        if (!lost.empty() && !confirmed(replaced(replaced(kUnencodable, "%s", lost), "%p", ansi ? "ANSI" : "ASCII")))
            return;
        host_.replaceText(encodeForDocument(text, page, '?'), TextForm::SingleByte);
    } else {
        const DetectedEncoding already = ansi ? DetectedEncoding::Win : DetectedEncoding::Dos;
        // Converting a text already in the target would map its bytes a second time, hence the
        // question; with any other detection result the conversion runs unasked.
        if (DetectEncoding(text) == already && !confirmed(ansi ? kAlreadyAnsi : kAlreadyAscii))
            return;
        host_.replaceText(ansi ? DosToWin(text) : WinToDos(text), TextForm::SingleByte);
    }
    host_.showFont(target, font);
}

void EncodingCommands::viewAsUtf8()
{
    if (host_.textForm() == TextForm::Utf8) {
        host_.showTextForm(TextForm::SingleByte);
        return;
    }
    const std::string text = host_.documentText();
    const std::size_t bad = firstNonUtf8(text);
    if (bad == std::string::npos) {
        host_.showTextForm(TextForm::Utf8);
        return;
    }
    prompter_.message(WithFirst(texts_.notUtf8, std::to_string(lineOf(text, bad))), kAppCaption, MsgIcon::Information,
                      MsgButtons::Ok);
}

void EncodingCommands::toUtf8()
{
    // Text already in UTF-8 must not be decoded again as single bytes.
    if (!featureOn_ || host_.textForm() == TextForm::Utf8)
        return;
    // Goes by the shown font, not fonts_.current, because convertTo changes the font without
    // changing the typing encoding.
    const TextEncoding page = host_.shownFont() == InputEncoding::Ascii ? TextEncoding::Dos866 : TextEncoding::Windows1251;
    host_.replaceText(decodeFromDocument(host_.documentText(), page), TextForm::Utf8);
}

} // namespace vt

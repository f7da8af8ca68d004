// Language files (.lng): LanguageFile::fromBytes, UTF-8 or code page 1251, and its look-ups.
// Checks: every value comes out as UTF-8 of at most kValueLimit characters, whatever the
// bytes; lookup gives find's value or the fallback; the encoding switch is "Yes" exactly.
#include "FuzzCheck.h"
#include "document/TextEncoding.h"
#include "localisation/LanguageFile.h"

#include <string>

using namespace vt;

namespace {

std::size_t characters(const std::string& utf8)
{
    std::size_t n = 0;
    for (char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void checkKey(const LanguageFile& file, const std::string& section, const std::string& key)
{
    const std::optional<std::string> found = file.find(section, key);
    const std::string looked = file.lookup(section, key, "\x01 fallback");
    if (!found) {
        FUZZ_CHECK(looked == "\x01 fallback");
        return;
    }
    FUZZ_CHECK(looked == *found);
    FUZZ_CHECK(isValidUtf8(*found));
    FUZZ_CHECK(characters(*found) <= LanguageFile::kValueLimit);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::text(data, size);
    const LanguageFile file = LanguageFile::fromBytes(bytes);
    // The names the bytes hold (plain ASCII reads the same in either encoding), and a few the
    // program asks for.
    const ProfileFile names = ProfileFile::parse(bytes);
    for (const auto& section : names.sectionNames())
        for (const auto& key : names.keyNames(section))
            checkKey(file, section, key);
    checkKey(file, "frmMain", "mFile");
    checkKey(file, "Messages", "_StringNotFound");
    checkKey(file, "Encoding", "Encoding");
    FUZZ_CHECK(file.encodingOn() == (file.find("Encoding", "Encoding") == std::optional<std::string>("Yes")));
    return 0;
}

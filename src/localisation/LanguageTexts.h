#pragma once
// The message texts and status words a language file replaces, with their keys in the
// section frmMain.

#include "localisation/LanguageFile.h"
#include "localisation/MessageTexts.h"

#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct MessageKey {
    const char* key;
    std::string MessageTexts::*text;
};

// The message texts in the order they are looked up, then ours without a fixed key order.
const std::vector<MessageKey>& MessageKeys();
// The six status words; their lookups default to the built-in words, not the current ones.
const std::vector<MessageKey>& StatusWordKeys();
// The word of the line count, which a language may give; without it, the sixth word's place
// is taken by the word before the caret's line.
inline constexpr const char* kLineCountKey = "_LineCount";

// Whether two texts take the same values in the same order: the same "%" sequences ("%s",
// "%d", "%%"...) one after the other.
bool SamePlaceholders(std::string_view a, std::string_view b);

// Sets every message text from its key, its current value being the default; a value whose
// "%" sequences differ from the built-in text's is ignored, since the value it should show
// would go missing or a stray "%s" would be shown. Then the status words and the line
// count's word.
void ApplyMessageTexts(const LanguageFile& language, MessageTexts& texts);

} // namespace vt

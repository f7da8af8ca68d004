#pragma once
// The x86 instruction mnemonics that the highlighter shows as reserved words: general
// purpose and system instructions, x87, MMX, SSE to SSE4.2 (with SSE4a, AES, PCLMULQDQ and
// SHA), AVX, AVX2, FMA, F16C and BMI. Intel syntax only; no registers and no directives,
// so "eax" and "segment" stay identifiers.

#include <span>
#include <string_view>

namespace vt {

// Whether word is a mnemonic, comparing ASCII letters without regard to case. Allocates
// nothing; a word longer than every mnemonic is rejected before it is looked up.
bool IsMnemonic(std::string_view word);

// The listed mnemonics, lower case, each once, for tests; the comparison pseudo-instructions
// (cmpeqps, vcmpnge_uqsd ...) are recognised by rule and not listed.
std::span<const std::string_view> MnemonicList();

} // namespace vt

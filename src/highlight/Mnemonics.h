#pragma once
// The x86 instruction mnemonics that the highlighter shows as reserved words: general
// purpose and system instructions, x87, MMX, SSE to SSE4.2 (with SSE4a, AES, PCLMULQDQ and
// SHA), AVX, AVX2, FMA, F16C and BMI. Intel syntax only; no registers and no directives,
// so "eax" and "segment" stay identifiers.

#include <cstddef>
#include <string_view>

namespace vt {

// Whether word is a mnemonic, comparing ASCII letters without regard to case. Allocates
// nothing; a word longer than every mnemonic is rejected before it is looked up.
bool IsMnemonic(std::string_view word);

// How many distinct mnemonics the list holds, for tests and benchmarks; the comparison
// pseudo-instructions (cmpeqps, vcmpnge_uqsd ...) are recognised by rule and not counted.
std::size_t MnemonicCount();

} // namespace vt

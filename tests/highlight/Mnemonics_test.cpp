/*
 * Checks which words count as instruction names. Hand-picked words from many instruction families
 * must be accepted and near misses refused, and then the whole of MnemonicList is run through
 * IsMnemonic. Words are matched as a whole and without regard to letter case.
 */
#include "highlight/Mnemonics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace vt {
namespace {

TEST(Mnemonics, InstructionsOfEveryFamilyInAnyLetterCase)
{
    for (const char* word :
         {"aaa",  "xor",  "MOV",  "Push", "pOp",  "jmp", "JNZ",   "cmovnle", "setpo", "lock", "REP",  "cmpxchg16b",
          "movsd", "int3", "syscall", "endbr64", "f2xm1", "FYL2XP1", "fucomip", "emms", "punpckhbw", "movntq",
          "addps", "cvttss2si", "maskmovdqu", "lddqu", "pshufb", "pmovzxbq", "pcmpistrm", "extrq", "aeskeygenassist",
          "pclmulqdq", "sha256rnds2", "vzeroupper", "VADDSUBPD", "vbroadcastf128", "vpbroadcastq", "vperm2i128",
          "vpgatherqq", "vfmadd231ps", "vfnmsub132sd", "vfmsubadd213pd", "vcvtps2ph", "vaeskeygenassist", "pdep",
          "shlx", "tzcnt"})
        EXPECT_TRUE(IsMnemonic(word)) << word;
}

TEST(Mnemonics, ComparisonPseudoInstructions)
{
    // These names are built from parts: CMPLTSD is cmp, the predicate lt and the type sd. With a
    // leading v a wider set of predicates is allowed, so vcmpgtps is accepted and cmpgtps is not.
    for (const char* word : {"cmpeqps", "CMPLTSD", "cmpunordpd", "cmpnless", "vcmpeqps", "vcmpnge_uqsd",
                             "vcmpfalse_ospd", "vcmptrue_usss", "vcmpgtps"})
        EXPECT_TRUE(IsMnemonic(word)) << word;
    // AVX-only predicates have no SSE form; a predicate needs a type.
    for (const char* word : {"cmpgtps", "cmpeq_oqps", "cmpeq", "vcmpeq", "cmpeqpx", "vcmpxxps", "cmpps_"})
        EXPECT_FALSE(IsMnemonic(word)) << word;
}

TEST(Mnemonics, RegistersDirectivesAndOtherWordsAreNot)
{
    // Includes words one letter too long or too short, such as movv and mo, and names with an
    // underscore on either side. Bytes above 0x7F are negative where char is signed, so they must
    // neither be folded into letters nor used directly as an index.
    for (const char* word : {"", "eax", "AX", "cs", "xmm0", "ymm15", "st", "segment", "ENDS", "assume", "db", "dw",
                             "proc", "endp", "macro", "struc", "byte", "ptr", "short", "public", "end", "movv",
                             "mo", "x", "vaeskeygenassistx", "movl", "mov\xe9", "m\xd0v", "_mov", "mov_"})
        EXPECT_FALSE(IsMnemonic(word)) << word;
}

TEST(Mnemonics, EveryListedNameIsFoundInAnyCaseAndTheListIsLarge)
{
    // Holds views into the list's own text, not copies. A second insert of the same name returns
    // false, which is how duplicates are found.
    std::set<std::string_view> distinct;
    for (std::string_view name : MnemonicList()) {
        std::string upper(name);
        std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return char(std::toupper(c)); });
        EXPECT_TRUE(IsMnemonic(name)) << name;
        EXPECT_TRUE(IsMnemonic(upper)) << upper;
        EXPECT_TRUE(distinct.insert(name).second) << name << " is listed twice";
    }
    // General purpose to AVX2 is well over a thousand distinct names.
    EXPECT_GT(distinct.size(), 1000u);
}

} // namespace
} // namespace vt

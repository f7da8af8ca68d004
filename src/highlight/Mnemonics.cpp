/*
 * Decides whether a word is an x86 mnemonic, with a hash table that is built at compile time from
 * the word list. IsMnemonic drops words of impossible length, lowers the rest into a stack buffer,
 * looks the result up in the table and, on a miss, tries the rule for comparison
 * pseudo-instructions such as cmpeqps. The table holds indexes into the list, so lookup must hash
 * and probe exactly as the build did. All shared data is constant, so callers need no set-up and
 * no order of calls.
 */
#include "highlight/Mnemonics.h"

#include <array>
#include <cstdint>

namespace vt {

namespace {

// Lower case, each once. The comparison pseudo-instructions are matched by rule below.
constexpr std::string_view kMnemonics[] = {
    // General purpose and system
    "aaa", "aad", "aam", "aas", "adc", "adcx", "add", "adox", "and", "andn", "arpl", "bextr", "blsi",
    "blsmsk", "blsr", "bound", "bsf", "bsr", "bswap", "bt", "btc", "btr", "bts", "bzhi", "call", "cbw", "cdq",
    "cdqe", "clac", "clc", "cld", "clflush", "clflushopt", "cli", "clts", "clwb", "cmc", "cmova", "cmovae",
    "cmovb", "cmovbe", "cmovc", "cmove", "cmovg", "cmovge", "cmovl", "cmovle", "cmovna", "cmovnae", "cmovnb",
    "cmovnbe", "cmovnc", "cmovne", "cmovng", "cmovnge", "cmovnl", "cmovnle", "cmovno", "cmovnp", "cmovns",
    "cmovnz", "cmovo", "cmovp", "cmovpe", "cmovpo", "cmovs", "cmovz", "cmp", "cmps", "cmpsb", "cmpsd",
    "cmpsq", "cmpsw", "cmpxchg", "cmpxchg8b", "cmpxchg16b", "cpuid", "cqo", "crc32", "cwd", "cwde", "daa",
    "das", "dec", "div", "endbr32", "endbr64", "enter", "getsec", "hlt", "icebp", "idiv", "imul", "in", "inc",
    "ins", "insb", "insd", "insw", "int", "int1", "int3", "into", "invd", "invlpg", "invlpga", "invpcid",
    "iret", "iretd", "iretq", "ja", "jae", "jb", "jbe", "jc", "jcxz", "je", "jecxz", "jg", "jge", "jl", "jle",
    "jmp", "jna", "jnae", "jnb", "jnbe", "jnc", "jne", "jng", "jnge", "jnl", "jnle", "jno", "jnp", "jns",
    "jnz", "jo", "jp", "jpe", "jpo", "jrcxz", "js", "jz", "lahf", "lar", "lds", "lea", "leave", "les",
    "lfence", "lfs", "lgdt", "lgs", "lidt", "lldt", "lmsw", "lock", "lods", "lodsb", "lodsd", "lodsq",
    "lodsw", "loop", "loope", "loopne", "loopnz", "loopz", "lsl", "lss", "ltr", "lzcnt", "mfence", "monitor",
    "mov", "movbe", "movs", "movsb", "movsd", "movsq", "movsw", "movsx", "movsxd", "movzx", "mul", "mulx",
    "mwait", "neg", "nop", "not", "or", "out", "outs", "outsb", "outsd", "outsw", "pause", "pdep", "pext",
    "pop", "popa", "popad", "popcnt", "popf", "popfd", "popfq", "prefetch", "prefetchnta", "prefetcht0",
    "prefetcht1", "prefetcht2", "prefetchw", "push", "pusha", "pushad", "pushf", "pushfd", "pushfq", "rcl",
    "rcr", "rdfsbase", "rdgsbase", "rdmsr", "rdpid", "rdpkru", "rdpmc", "rdrand", "rdseed", "rdtsc", "rdtscp",
    "rep", "repe", "repne", "repnz", "repz", "ret", "retf", "retn", "rol", "ror", "rorx", "rsm", "sahf",
    "sal", "sar", "sarx", "sbb", "scas", "scasb", "scasd", "scasq", "scasw", "seta", "setae", "setb", "setbe",
    "setc", "sete", "setg", "setge", "setl", "setle", "setna", "setnae", "setnb", "setnbe", "setnc", "setne",
    "setng", "setnge", "setnl", "setnle", "setno", "setnp", "setns", "setnz", "seto", "setp", "setpe",
    "setpo", "sets", "setz", "sfence", "sgdt", "shl", "shld", "shlx", "shr", "shrd", "shrx", "sidt", "sldt",
    "smsw", "stac", "stc", "std", "sti", "stos", "stosb", "stosd", "stosq", "stosw", "str", "sub", "swapgs",
    "syscall", "sysenter", "sysexit", "sysret", "test", "tzcnt", "ud0", "ud1", "ud2", "verr", "verw", "wait",
    "wbinvd", "wrfsbase", "wrgsbase", "wrmsr", "wrpkru", "xabort", "xacquire", "xadd", "xbegin", "xchg",
    "xend", "xgetbv", "xlat", "xlatb", "xor", "xrelease", "xrstor", "xrstors", "xsave", "xsavec", "xsaveopt",
    "xsaves", "xsetbv", "xtest",
    // Virtualisation (VMX, SVM)
    "clgi", "invept", "invvpid", "skinit", "stgi", "vmcall", "vmclear", "vmfunc", "vmlaunch", "vmload",
    "vmmcall", "vmptrld", "vmptrst", "vmread", "vmresume", "vmrun", "vmsave", "vmwrite", "vmxoff", "vmxon",
    // x87
    "f2xm1", "fabs", "fadd", "faddp", "fbld", "fbstp", "fchs", "fclex", "fcmovb", "fcmovbe", "fcmove",
    "fcmovnb", "fcmovnbe", "fcmovne", "fcmovnu", "fcmovu", "fcom", "fcomi", "fcomip", "fcomp", "fcompp",
    "fcos", "fdecstp", "fdisi", "fdiv", "fdivp", "fdivr", "fdivrp", "feni", "ffree", "ffreep", "fiadd",
    "ficom", "ficomp", "fidiv", "fidivr", "fild", "fimul", "fincstp", "finit", "fist", "fistp", "fisttp",
    "fisub", "fisubr", "fld", "fld1", "fldcw", "fldenv", "fldl2e", "fldl2t", "fldlg2", "fldln2", "fldpi",
    "fldz", "fmul", "fmulp", "fnclex", "fndisi", "fneni", "fninit", "fnop", "fnsave", "fnstcw", "fnstenv",
    "fnstsw", "fpatan", "fprem", "fprem1", "fptan", "frndint", "frstor", "fsave", "fscale", "fsetpm", "fsin",
    "fsincos", "fsqrt", "fst", "fstcw", "fstenv", "fstp", "fstsw", "fsub", "fsubp", "fsubr", "fsubrp", "ftst",
    "fucom", "fucomi", "fucomip", "fucomp", "fucompp", "fwait", "fxam", "fxch", "fxrstor", "fxrstor64",
    "fxsave", "fxsave64", "fxtract", "fyl2x", "fyl2xp1",
    // MMX
    "emms", "movd", "movq", "packssdw", "packsswb", "packuswb", "paddb", "paddd", "paddq", "paddsb", "paddsw",
    "paddusb", "paddusw", "paddw", "pand", "pandn", "pcmpeqb", "pcmpeqd", "pcmpeqw", "pcmpgtb", "pcmpgtd",
    "pcmpgtw", "pmaddwd", "pmulhw", "pmullw", "por", "pslld", "psllq", "psllw", "psrad", "psraw", "psrld",
    "psrlq", "psrlw", "psubb", "psubd", "psubq", "psubsb", "psubsw", "psubusb", "psubusw", "psubw",
    "punpckhbw", "punpckhdq", "punpckhwd", "punpcklbw", "punpckldq", "punpcklwd", "pxor",
    // SSE
    "addps", "addss", "andnps", "andps", "cmpps", "cmpss", "comiss", "cvtpi2ps", "cvtps2pi", "cvtsi2ss",
    "cvtss2si", "cvttps2pi", "cvttss2si", "divps", "divss", "ldmxcsr", "maskmovq", "maxps", "maxss", "minps",
    "minss", "movaps", "movhlps", "movhps", "movlhps", "movlps", "movmskps", "movntps", "movntq", "movss",
    "movups", "mulps", "mulss", "orps", "pavgb", "pavgw", "pextrw", "pinsrw", "pmaxsw", "pmaxub", "pminsw",
    "pminub", "pmovmskb", "pmulhuw", "psadbw", "pshufw", "rcpps", "rcpss", "rsqrtps", "rsqrtss", "shufps",
    "sqrtps", "sqrtss", "stmxcsr", "subps", "subss", "ucomiss", "unpckhps", "unpcklps", "xorps",
    // SSE2
    "addpd", "addsd", "andnpd", "andpd", "cmppd", "comisd", "cvtdq2pd", "cvtdq2ps", "cvtpd2dq", "cvtpd2pi",
    "cvtpd2ps", "cvtpi2pd", "cvtps2dq", "cvtps2pd", "cvtsd2si", "cvtsd2ss", "cvtsi2sd", "cvtss2sd",
    "cvttpd2dq", "cvttpd2pi", "cvttps2dq", "cvttsd2si", "divpd", "divsd", "maskmovdqu", "maxpd", "maxsd",
    "minpd", "minsd", "movapd", "movdq2q", "movdqa", "movdqu", "movhpd", "movlpd", "movmskpd", "movntdq",
    "movnti", "movntpd", "movq2dq", "movupd", "mulpd", "mulsd", "orpd", "pmuludq", "pshufd", "pshufhw",
    "pshuflw", "pslldq", "psrldq", "punpckhqdq", "punpcklqdq", "shufpd", "sqrtpd", "sqrtsd", "subpd", "subsd",
    "ucomisd", "unpckhpd", "unpcklpd", "xorpd",
    // SSE3, SSSE3
    "addsubpd", "addsubps", "haddpd", "haddps", "hsubpd", "hsubps", "lddqu", "movddup", "movshdup",
    "movsldup", "pabsb", "pabsd", "pabsw", "palignr", "phaddd", "phaddsw", "phaddw", "phsubd", "phsubsw",
    "phsubw", "pmaddubsw", "pmulhrsw", "pshufb", "psignb", "psignd", "psignw",
    // SSE4.1, SSE4.2, SSE4a
    "blendpd", "blendps", "blendvpd", "blendvps", "dppd", "dpps", "extractps", "insertps", "movntdqa",
    "mpsadbw", "packusdw", "pblendvb", "pblendw", "pcmpeqq", "pextrb", "pextrd", "pextrq", "phminposuw",
    "pinsrb", "pinsrd", "pinsrq", "pmaxsb", "pmaxsd", "pmaxud", "pmaxuw", "pminsb", "pminsd", "pminud",
    "pminuw", "pmovsxbd", "pmovsxbq", "pmovsxbw", "pmovsxdq", "pmovsxwd", "pmovsxwq", "pmovzxbd", "pmovzxbq",
    "pmovzxbw", "pmovzxdq", "pmovzxwd", "pmovzxwq", "pmuldq", "pmulld", "ptest", "roundpd", "roundps",
    "roundsd", "roundss", "pcmpestri", "pcmpestrm", "pcmpgtq", "pcmpistri", "pcmpistrm", "extrq", "insertq",
    "movntsd", "movntss",
    // AES, PCLMULQDQ, SHA
    "aesdec", "aesdeclast", "aesenc", "aesenclast", "aesimc", "aeskeygenassist", "pclmulqdq", "sha1msg1",
    "sha1msg2", "sha1nexte", "sha1rnds4", "sha256msg1", "sha256msg2", "sha256rnds2",
    // AVX
    "vaddpd", "vaddps", "vaddsd", "vaddss", "vaddsubpd", "vaddsubps", "vandnpd", "vandnps", "vandpd",
    "vandps", "vblendpd", "vblendps", "vblendvpd", "vblendvps", "vbroadcastf128", "vbroadcastsd",
    "vbroadcastss", "vcmppd", "vcmpps", "vcmpsd", "vcmpss", "vcomisd", "vcomiss", "vcvtdq2pd", "vcvtdq2ps",
    "vcvtpd2dq", "vcvtpd2ps", "vcvtps2dq", "vcvtps2pd", "vcvtsd2si", "vcvtsd2ss", "vcvtsi2sd", "vcvtsi2ss",
    "vcvtss2sd", "vcvtss2si", "vcvttpd2dq", "vcvttps2dq", "vcvttsd2si", "vcvttss2si", "vdivpd", "vdivps",
    "vdivsd", "vdivss", "vdppd", "vdpps", "vextractf128", "vextractps", "vhaddpd", "vhaddps", "vhsubpd",
    "vhsubps", "vinsertf128", "vinsertps", "vlddqu", "vldmxcsr", "vmaskmovdqu", "vmaskmovpd", "vmaskmovps",
    "vmaxpd", "vmaxps", "vmaxsd", "vmaxss", "vminpd", "vminps", "vminsd", "vminss", "vmovapd", "vmovaps",
    "vmovd", "vmovddup", "vmovdqa", "vmovdqu", "vmovhlps", "vmovhpd", "vmovhps", "vmovlhps", "vmovlpd",
    "vmovlps", "vmovmskpd", "vmovmskps", "vmovntdq", "vmovntdqa", "vmovntpd", "vmovntps", "vmovq", "vmovsd",
    "vmovshdup", "vmovsldup", "vmovss", "vmovupd", "vmovups", "vmpsadbw", "vmulpd", "vmulps", "vmulsd",
    "vmulss", "vorpd", "vorps", "vperm2f128", "vpermilpd", "vpermilps", "vrcpps", "vrcpss", "vroundpd",
    "vroundps", "vroundsd", "vroundss", "vrsqrtps", "vrsqrtss", "vshufpd", "vshufps", "vsqrtpd", "vsqrtps",
    "vsqrtsd", "vsqrtss", "vstmxcsr", "vsubpd", "vsubps", "vsubsd", "vsubss", "vtestpd", "vtestps",
    "vucomisd", "vucomiss", "vunpckhpd", "vunpckhps", "vunpcklpd", "vunpcklps", "vxorpd", "vxorps",
    "vzeroall", "vzeroupper", "vpabsb", "vpabsd", "vpabsw", "vpackssdw", "vpacksswb", "vpackusdw",
    "vpackuswb", "vpaddb", "vpaddd", "vpaddq", "vpaddsb", "vpaddsw", "vpaddusb", "vpaddusw", "vpaddw",
    "vpalignr", "vpand", "vpandn", "vpavgb", "vpavgw", "vpblendvb", "vpblendw", "vpcmpeqb", "vpcmpeqd",
    "vpcmpeqq", "vpcmpeqw", "vpcmpestri", "vpcmpestrm", "vpcmpgtb", "vpcmpgtd", "vpcmpgtq", "vpcmpgtw",
    "vpcmpistri", "vpcmpistrm", "vpextrb", "vpextrd", "vpextrq", "vpextrw", "vphaddd", "vphaddsw", "vphaddw",
    "vphminposuw", "vphsubd", "vphsubsw", "vphsubw", "vpinsrb", "vpinsrd", "vpinsrq", "vpinsrw", "vpmaddubsw",
    "vpmaddwd", "vpmaxsb", "vpmaxsd", "vpmaxsw", "vpmaxub", "vpmaxud", "vpmaxuw", "vpminsb", "vpminsd",
    "vpminsw", "vpminub", "vpminud", "vpminuw", "vpmovmskb", "vpmovsxbd", "vpmovsxbq", "vpmovsxbw",
    "vpmovsxdq", "vpmovsxwd", "vpmovsxwq", "vpmovzxbd", "vpmovzxbq", "vpmovzxbw", "vpmovzxdq", "vpmovzxwd",
    "vpmovzxwq", "vpmuldq", "vpmulhrsw", "vpmulhuw", "vpmulhw", "vpmulld", "vpmullw", "vpmuludq", "vpor",
    "vpsadbw", "vpshufb", "vpshufd", "vpshufhw", "vpshuflw", "vpsignb", "vpsignd", "vpsignw", "vpslld",
    "vpslldq", "vpsllq", "vpsllw", "vpsrad", "vpsraw", "vpsrld", "vpsrldq", "vpsrlq", "vpsrlw", "vpsubb",
    "vpsubd", "vpsubq", "vpsubsb", "vpsubsw", "vpsubusb", "vpsubusw", "vpsubw", "vptest", "vpunpckhbw",
    "vpunpckhdq", "vpunpckhqdq", "vpunpckhwd", "vpunpcklbw", "vpunpckldq", "vpunpcklqdq", "vpunpcklwd",
    "vpxor", "vaesdec", "vaesdeclast", "vaesenc", "vaesenclast", "vaesimc", "vaeskeygenassist", "vpclmulqdq",
    // AVX2, F16C
    "vbroadcasti128", "vextracti128", "vgatherdpd", "vgatherdps", "vgatherqpd", "vgatherqps", "vinserti128",
    "vpblendd", "vpbroadcastb", "vpbroadcastd", "vpbroadcastq", "vpbroadcastw", "vperm2i128", "vpermd",
    "vpermpd", "vpermps", "vpermq", "vpgatherdd", "vpgatherdq", "vpgatherqd", "vpgatherqq", "vpmaskmovd",
    "vpmaskmovq", "vpsllvd", "vpsllvq", "vpsravd", "vpsrlvd", "vpsrlvq", "vcvtph2ps", "vcvtps2ph",
    // FMA
    "vfmadd132pd", "vfmadd132ps", "vfmadd132sd", "vfmadd132ss", "vfmadd213pd", "vfmadd213ps", "vfmadd213sd",
    "vfmadd213ss", "vfmadd231pd", "vfmadd231ps", "vfmadd231sd", "vfmadd231ss", "vfmsub132pd", "vfmsub132ps",
    "vfmsub132sd", "vfmsub132ss", "vfmsub213pd", "vfmsub213ps", "vfmsub213sd", "vfmsub213ss", "vfmsub231pd",
    "vfmsub231ps", "vfmsub231sd", "vfmsub231ss", "vfnmadd132pd", "vfnmadd132ps", "vfnmadd132sd",
    "vfnmadd132ss", "vfnmadd213pd", "vfnmadd213ps", "vfnmadd213sd", "vfnmadd213ss", "vfnmadd231pd",
    "vfnmadd231ps", "vfnmadd231sd", "vfnmadd231ss", "vfnmsub132pd", "vfnmsub132ps", "vfnmsub132sd",
    "vfnmsub132ss", "vfnmsub213pd", "vfnmsub213ps", "vfnmsub213sd", "vfnmsub213ss", "vfnmsub231pd",
    "vfnmsub231ps", "vfnmsub231sd", "vfnmsub231ss", "vfmaddsub132pd", "vfmaddsub132ps", "vfmaddsub213pd",
    "vfmaddsub213ps", "vfmaddsub231pd", "vfmaddsub231ps", "vfmsubadd132pd", "vfmsubadd132ps",
    "vfmsubadd213pd", "vfmsubadd213ps", "vfmsubadd231pd", "vfmsubadd231ps",
};

// Derived from the list, so a longer mnemonic added later widens the length test and the buffer of
// IsMnemonic by itself. At present "vaeskeygenassist" sets it to 16.
constexpr std::size_t kMaxLength = [] {
    std::size_t n = 0;
    for (std::string_view m : kMnemonics)
        n = m.size() > n ? m.size() : n;
    return n;
}();

// The longest comparison pseudo-instruction must pass the length test of IsMnemonic.
static_assert(kMaxLength >= std::string_view("vcmpfalse_ospd").size());

// Changes only A to Z, whatever the locale: 'Q' (81) becomes 81 - 65 + 97 = 113, which is 'q'.
// Digits, "_" and bytes of non-ASCII characters pass through unchanged. Being constexpr, it serves
// both the check in buildTable and the lookup at run time.
constexpr char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// FNV-1a of the lower-case word.
constexpr std::uint32_t hashOf(std::string_view word)
{
    std::uint32_t h = 2166136261u;
    for (char c : word) {
        // Without the cast a byte above 127 would be sign-extended where char is signed, and the
        // hash would differ between platforms.
        h ^= static_cast<unsigned char>(c);
        // Unsigned arithmetic wraps modulo 2^32, which the hash relies on; a signed type would
        // overflow, and that is not allowed in a constant expression.
        h *= 16777619u;
    }
    return h;
}

// Open addressing with linear probing, filled at compile time: a slot holds 1 + the index
// of its word, 0 when empty. A quarter full, so a miss usually stops at the first slot.
constexpr std::size_t kSlots = 4096;
// Keeps the table under a third full, which allows up to 1365 words. Free slots are also what ends
// the probing loops: in a full table the search for an absent word would run for ever. When the
// list outgrows this, double kSlots, which has to stay a power of two because the hash is reduced
// with the mask kSlots - 1.
static_assert(std::size(kMnemonics) * 3 < kSlots);

// The 16-bit slots are wide enough because the assertion above keeps every index + 1 far below
// 65536. They start at zero, which marks each slot as empty before buildTable fills it.
struct HashTable {
    std::array<std::uint16_t, kSlots> slots{};
};

// Places each word at its hash slot or the next free one after it, and checks the list on the way.
// It is evaluated while compiling, where reaching a throw is an error, so a malformed list stops
// the build and nothing is thrown at run time.
constexpr HashTable buildTable()
{
    HashTable table;
    for (std::size_t i = 0; i < std::size(kMnemonics); ++i) {
        const std::string_view word = kMnemonics[i];
        // Lookups are made with lowered words, so an entry with a capital letter could never be
        // found.
        for (char c : word)
            if (c != lower(c))
                throw "a mnemonic is not in lower case";
        // The mask keeps the low 12 bits of the hash, a slot from 0 to 4095.
        std::size_t s = hashOf(word) & (kSlots - 1);
        while (table.slots[s] != 0) {
            // Equal words share a hash and so the same probe path, which means a second copy is
            // sure to meet the first one here. This is why a name with two meanings stands in one
            // group only: "cmpsd" and "movsd" are listed as string instructions and left out of
            // the SSE2 group.
            if (kMnemonics[table.slots[s] - 1] == word)
                throw "a mnemonic is listed twice";
            // Wraps round at the end: after slot 4095 comes slot 0.
            s = (s + 1) & (kSlots - 1);
        }
        // The index is stored plus one, since 0 means empty; "aaa", at index 0, is stored as 1.
        table.slots[s] = static_cast<std::uint16_t>(i + 1);
    }
    return table;
}

// constexpr forces the build at compile time, so there is no start-up cost and no dependence on
// the order in which static objects are initialised.
constexpr HashTable kTable = buildTable();

// Expects a word that is already lower case; "MOV" would be reported as absent. It starts at the
// same slot as buildTable and follows the same steps, so a change to the hash, mask or step in one
// of them must be made in the other.
bool inList(std::string_view lowerWord)
{
    std::size_t s = hashOf(lowerWord) & (kSlots - 1);
    // An empty slot ends the search. Words are never removed from the table, so had the word been
    // listed, the build would have put it in this slot or an earlier one on the path.
    while (const std::uint16_t slot = kTable.slots[s]) {
        // The text has to be compared, because different words can share a slot; the 1 added by
        // buildTable is taken off to get the index.
        if (kMnemonics[slot - 1] == lowerWord)
            return true;
        s = (s + 1) & (kSlots - 1);
    }
    return false;
}

// The predicates of the comparison pseudo-instructions: cmp + predicate + ps/pd/ss/sd for
// SSE, vcmp + predicate + the same for AVX, which adds 24 predicates to the first eight.
constexpr std::string_view kSsePredicates[] = {"eq", "lt", "le", "unord", "neq", "nlt", "nle", "ord"};
// Holds the suffixed spellings of the first eight predicates, and the others both with a suffix
// and, where one exists, in short form, such as "nge_us" and "nge". The short forms of the first
// eight ("eq", "lt" ...) are not repeated here, so AVX words have to be checked against both
// lists.
constexpr std::string_view kAvxPredicates[] = {
    "eq_oq",  "lt_os",  "le_os",    "unord_q", "neq_uq",   "nlt_us", "nle_us", "ord_q",  "eq_uq",
    "nge_us", "nge",    "ngt_us",   "ngt",     "false_oq", "false",  "neq_oq", "ge_os",  "ge",
    "gt_os",  "gt",     "true_uq",  "true",    "eq_os",    "lt_oq",  "le_oq",  "unord_s", "neq_us",
    "nlt_uq", "nle_uq", "ord_s",    "eq_us",   "nge_uq",   "ngt_uq", "false_os", "neq_os", "ge_oq",
    "gt_oq",  "true_us"};

// Compares whole words one after another, which is enough for lists this short that are reached
// only after the prefix and type tests. The array is taken by reference so that its length N is
// deduced. An empty word matches nothing, as neither list has an empty entry.
template <std::size_t N>
bool oneOf(std::string_view word, const std::string_view (&list)[N])
{
    for (std::string_view w : list)
        if (w == word)
            return true;
    return false;
}

// Splits a lower-case word into prefix, predicate and two-letter operand type, and accepts it when
// all three are known. In "vcmpnge_uqsd", 12 characters long, the type is "sd" and the predicate
// is the 6 characters from position 4, "nge_uq", which is an AVX predicate.
bool isComparison(std::string_view w)
{
    // Also guards the subtractions below: sizes are unsigned, so w.size() - 6 would wrap to a huge
    // count for a shorter word. No valid form is lost, as the shortest, such as "cmpeqps", has 7
    // characters.
    if (w.size() < 6)
        return false;
    const std::string_view type = w.substr(w.size() - 2);
    // Rejects most other words before any predicate is compared; "cmpxchg" ends in "hg" and stops
    // here.
    if (type != "ps" && type != "pd" && type != "ss" && type != "sd")
        return false;
    if (w.starts_with("vcmp")) {
        // 6 is the prefix "vcmp" plus the type. For "vcmpps" this leaves an empty predicate, which
        // fails; that plain form is found through the list instead.
        const std::string_view predicate = w.substr(4, w.size() - 6);
        return oneOf(predicate, kSsePredicates) || oneOf(predicate, kAvxPredicates);
    }
    // Only the eight SSE predicates count without the "v": "cmpeqps" gives "eq" and is accepted,
    // while "cmpgeps" gives "ge" and is not.
    if (w.starts_with("cmp"))
        return oneOf(w.substr(3, w.size() - 5), kSsePredicates);
    return false;
}

} // namespace

// Works on a lowered copy, so the caller's text is left untouched and "MOV", "Mov" and "mov" give
// the same answer. The word must be passed without surrounding blanks, since nothing is trimmed.
bool IsMnemonic(std::string_view word)
{
    // Has to come before the copy, because it is what keeps the loop within the buffer. A word of
    // exactly kMaxLength characters still fits, as no terminating zero is stored.
    if (word.empty() || word.size() > kMaxLength)
        return false;
    char buffer[kMaxLength];
    for (std::size_t i = 0; i < word.size(); ++i)
        buffer[i] = lower(word[i]);
    // The length is passed explicitly: the buffer has no terminator, and the bytes after the word
    // are uninitialised.
    const std::string_view w(buffer, word.size());
    // Neither test covers the other. "cmpps" and "cmpsd" name no predicate and are known only from
    // the list, while "cmpltsd" is known only by rule.
    return inList(w) || isComparison(w);
}

// The span refers to the constant array itself, so it stays valid for the whole run. The words
// come in the order of the groups above, not sorted alphabetically.
std::span<const std::string_view> MnemonicList() { return kMnemonics; }

} // namespace vt

/*
 * Answers two questions about a dialect: which assemblers it draws on, as a bit mask, and which
 * directive words it has, as a view of a list. The answers come from constant tables, so the
 * functions hold no state and can be called in any order. Registers share one table whose rows
 * each carry a mask, and a row fits a dialect when its mask shares a bit with the result of
 * AssemblersOf. Directives are kept as a separate array for each dialect, so a word that two of
 * them have, such as section in nasm and fasm, stands in both. The spans handed out point into
 * these arrays and stay valid as long as the program runs.
 */
#include "outline/DialectWords.h"

#include "highlight/Mnemonics.h"

namespace vt {

namespace {

// Each of the three has to be a bit of its own, because the rows below join them with | and are
// told apart with &. For example, r8l carries F alone, so its mask & N is 0 and nasm does not get
// it, while al carries all three bits and passes for each assembler. A row may lack any of the
// bits: st has no N, st0 no G and tmm0 no F.
constexpr unsigned N = kNasm, G = kGnuAs, F = kFasm;

// Which of them takes each name, as the assemblers themselves said: nasm refuses a register
// as a label ("label or instruction expected"; a segment register, "instruction expected"),
// GNU as warns "register value used as expression" for ".long %name", fasm says "reserved
// word used as symbol" for "name:". nasm does not take rip or eip as registers.
constexpr Register kRegisters[] = {
    {"al", N | G | F}, {"cl", N | G | F}, {"dl", N | G | F}, {"bl", N | G | F}, {"ah", N | G | F},
    {"ch", N | G | F}, {"dh", N | G | F}, {"bh", N | G | F}, {"spl", N | G | F}, {"bpl", N | G | F},
    {"sil", N | G | F}, {"dil", N | G | F}, {"r8b", N | G | F}, {"r9b", N | G | F}, {"r10b", N | G | F},
    {"r11b", N | G | F}, {"r12b", N | G | F}, {"r13b", N | G | F}, {"r14b", N | G | F}, {"r15b", N | G | F},
    {"r8l", F}, {"r9l", F}, {"r10l", F}, {"r11l", F}, {"r12l", F}, {"r13l", F}, {"r14l", F}, {"r15l", F},
    {"ax", N | G | F}, {"cx", N | G | F}, {"dx", N | G | F}, {"bx", N | G | F}, {"sp", N | G | F},
    {"bp", N | G | F}, {"si", N | G | F}, {"di", N | G | F}, {"r8w", N | G | F}, {"r9w", N | G | F},
    {"r10w", N | G | F}, {"r11w", N | G | F}, {"r12w", N | G | F}, {"r13w", N | G | F}, {"r14w", N | G | F},
    {"r15w", N | G | F}, {"eax", N | G | F}, {"ecx", N | G | F}, {"edx", N | G | F}, {"ebx", N | G | F},
    {"esp", N | G | F}, {"ebp", N | G | F}, {"esi", N | G | F}, {"edi", N | G | F}, {"r8d", N | G | F},
    {"r9d", N | G | F}, {"r10d", N | G | F}, {"r11d", N | G | F}, {"r12d", N | G | F}, {"r13d", N | G | F},
    {"r14d", N | G | F}, {"r15d", N | G | F}, {"rax", N | G | F}, {"rcx", N | G | F}, {"rdx", N | G | F},
    {"rbx", N | G | F}, {"rsp", N | G | F}, {"rbp", N | G | F}, {"rsi", N | G | F}, {"rdi", N | G | F},
    {"r8", N | G | F}, {"r9", N | G | F}, {"r10", N | G | F}, {"r11", N | G | F}, {"r12", N | G | F},
    {"r13", N | G | F}, {"r14", N | G | F}, {"r15", N | G | F}, {"eip", G | F}, {"rip", G | F}, {"es", N | G | F},
    {"cs", N | G | F}, {"ss", N | G | F}, {"ds", N | G | F}, {"fs", N | G | F}, {"gs", N | G | F}, {"st", G | F},
    {"st0", N | F}, {"st1", N | F}, {"st2", N | F}, {"st3", N | F}, {"st4", N | F}, {"st5", N | F}, {"st6", N | F},
    {"st7", N | F}, {"cr0", N | G | F}, {"cr1", N | G | F}, {"cr2", N | G | F}, {"cr3", N | G | F},
    {"cr4", N | G | F}, {"cr5", N | G | F}, {"cr6", N | G | F}, {"cr7", N | G | F}, {"cr8", N | G | F},
    {"cr9", N | G | F}, {"cr10", N | G | F}, {"cr11", N | G | F}, {"cr12", N | G | F}, {"cr13", N | G | F},
    {"cr14", N | G | F}, {"cr15", N | G | F}, {"dr0", N | G | F}, {"dr1", N | G | F}, {"dr2", N | G | F},
    {"dr3", N | G | F}, {"dr4", N | G | F}, {"dr5", N | G | F}, {"dr6", N | G | F}, {"dr7", N | G | F},
    {"dr8", N | G | F}, {"dr9", N | G | F}, {"dr10", N | G | F}, {"dr11", N | G | F}, {"dr12", N | G | F},
    {"dr13", N | G | F}, {"dr14", N | G | F}, {"dr15", N | G | F}, {"tr0", N | F}, {"tr1", N | F}, {"tr2", N | F},
    {"tr3", N | F}, {"tr4", N | F}, {"tr5", N | F}, {"tr6", N | F}, {"tr7", N | F}, {"mm0", N | G | F},
    {"mm1", N | G | F}, {"mm2", N | G | F}, {"mm3", N | G | F}, {"mm4", N | G | F}, {"mm5", N | G | F},
    {"mm6", N | G | F}, {"mm7", N | G | F}, {"xmm0", N | G | F}, {"xmm1", N | G | F}, {"xmm2", N | G | F},
    {"xmm3", N | G | F}, {"xmm4", N | G | F}, {"xmm5", N | G | F}, {"xmm6", N | G | F}, {"xmm7", N | G | F},
    {"xmm8", N | G | F}, {"xmm9", N | G | F}, {"xmm10", N | G | F}, {"xmm11", N | G | F}, {"xmm12", N | G | F},
    {"xmm13", N | G | F}, {"xmm14", N | G | F}, {"xmm15", N | G | F}, {"xmm16", N | G | F}, {"xmm17", N | G | F},
    {"xmm18", N | G | F}, {"xmm19", N | G | F}, {"xmm20", N | G | F}, {"xmm21", N | G | F}, {"xmm22", N | G | F},
    {"xmm23", N | G | F}, {"xmm24", N | G | F}, {"xmm25", N | G | F}, {"xmm26", N | G | F}, {"xmm27", N | G | F},
    {"xmm28", N | G | F}, {"xmm29", N | G | F}, {"xmm30", N | G | F}, {"xmm31", N | G | F}, {"ymm0", N | G | F},
    {"ymm1", N | G | F}, {"ymm2", N | G | F}, {"ymm3", N | G | F}, {"ymm4", N | G | F}, {"ymm5", N | G | F},
    {"ymm6", N | G | F}, {"ymm7", N | G | F}, {"ymm8", N | G | F}, {"ymm9", N | G | F}, {"ymm10", N | G | F},
    {"ymm11", N | G | F}, {"ymm12", N | G | F}, {"ymm13", N | G | F}, {"ymm14", N | G | F}, {"ymm15", N | G | F},
    {"ymm16", N | G | F}, {"ymm17", N | G | F}, {"ymm18", N | G | F}, {"ymm19", N | G | F}, {"ymm20", N | G | F},
    {"ymm21", N | G | F}, {"ymm22", N | G | F}, {"ymm23", N | G | F}, {"ymm24", N | G | F}, {"ymm25", N | G | F},
    {"ymm26", N | G | F}, {"ymm27", N | G | F}, {"ymm28", N | G | F}, {"ymm29", N | G | F}, {"ymm30", N | G | F},
    {"ymm31", N | G | F}, {"zmm0", N | G | F}, {"zmm1", N | G | F}, {"zmm2", N | G | F}, {"zmm3", N | G | F},
    {"zmm4", N | G | F}, {"zmm5", N | G | F}, {"zmm6", N | G | F}, {"zmm7", N | G | F}, {"zmm8", N | G | F},
    {"zmm9", N | G | F}, {"zmm10", N | G | F}, {"zmm11", N | G | F}, {"zmm12", N | G | F}, {"zmm13", N | G | F},
    {"zmm14", N | G | F}, {"zmm15", N | G | F}, {"zmm16", N | G | F}, {"zmm17", N | G | F}, {"zmm18", N | G | F},
    {"zmm19", N | G | F}, {"zmm20", N | G | F}, {"zmm21", N | G | F}, {"zmm22", N | G | F}, {"zmm23", N | G | F},
    {"zmm24", N | G | F}, {"zmm25", N | G | F}, {"zmm26", N | G | F}, {"zmm27", N | G | F}, {"zmm28", N | G | F},
    {"zmm29", N | G | F}, {"zmm30", N | G | F}, {"zmm31", N | G | F}, {"k0", N | G | F}, {"k1", N | G | F},
    {"k2", N | G | F}, {"k3", N | G | F}, {"k4", N | G | F}, {"k5", N | G | F}, {"k6", N | G | F},
    {"k7", N | G | F}, {"bnd0", N | G | F}, {"bnd1", N | G | F}, {"bnd2", N | G | F}, {"bnd3", N | G | F},
    {"tmm0", N | G}, {"tmm1", N | G}, {"tmm2", N | G}, {"tmm3", N | G}, {"tmm4", N | G}, {"tmm5", N | G},
    {"tmm6", N | G}, {"tmm7", N | G},
};

// Nothing below folds case or drops repeats, so a new entry must be lower case and not yet in the
// array. The preprocessor words hold their % as part of the text: %if is in this list, a bare if
// is not. Besides statements there are words that stand inside operands, such as dword, rel and
// wrt.
constexpr std::string_view kNasmDirectives[] = {
    "section", "segment", "global", "extern", "common", "static", "bits", "use16", "use32", "use64", "default",
    "org", "align", "alignb", "absolute", "cpu", "float", "sectalign", "times", "equ", "incbin", "struc",
    "endstruc", "istruc", "iend", "at", "db", "dw", "dd", "dq", "dt", "do", "dy", "dz", "resb", "resw", "resd",
    "resq", "rest", "reso", "resy", "resz", "byte", "word", "dword", "qword", "tword", "oword", "yword",
    "zword", "rel", "abs", "strict", "nosplit", "near", "far", "short", "wrt", "seg", "%define", "%xdefine",
    "%idefine", "%ixdefine", "%undef", "%assign", "%iassign", "%defstr", "%deftok", "%defalias", "%undefalias",
    "%strcat", "%strlen", "%substr", "%macro", "%imacro", "%rmacro", "%endmacro", "%exitmacro", "%unmacro",
    "%unimacro", "%rep", "%endrep", "%exitrep", "%include", "%pathsearch", "%depend", "%use", "%if", "%elif",
    "%else", "%endif", "%ifdef", "%ifndef", "%elifdef", "%ifdefalias", "%ifidn", "%ifidni", "%ifmacro",
    "%ifctx", "%ifnum", "%ifid", "%ifstr", "%iftoken", "%ifempty", "%ifenv", "%error", "%warning", "%fatal",
    "%push", "%pop", "%repl", "%rotate", "%local", "%stacksize", "%arg", "%line", "%clear", "%pragma", "%null",
};

// The leading dot belongs to each word, so text compared with an entry has to include it. The
// outline does not read this array: GasRules.cpp matches tokens against word lists of its own. A
// data directive added here therefore becomes a known word of the dialect, but a label in front of
// it turns into a variable only when dataKind in that file has the word too.
constexpr std::string_view kGasDirectives[] = {
    ".text", ".data", ".bss", ".section", ".pushsection", ".popsection", ".subsection", ".previous", ".globl",
    ".global", ".local", ".weak", ".hidden", ".protected", ".internal", ".type", ".size", ".symver", ".byte",
    ".word", ".short", ".long", ".int", ".quad", ".octa", ".value", ".ascii", ".asciz", ".string", ".float",
    ".single", ".double", ".uleb128", ".sleb128", ".space", ".zero", ".skip", ".fill", ".nops", ".align",
    ".balign", ".p2align", ".org", ".equ", ".set", ".equiv", ".macro", ".endm", ".exitm", ".purgem",
    ".altmacro", ".noaltmacro", ".rept", ".endr", ".irp", ".irpc", ".struct", ".comm", ".lcomm", ".include",
    ".incbin", ".intel_syntax", ".att_syntax", ".intel_mnemonic", ".att_mnemonic", ".code16", ".code32",
    ".code64", ".arch", ".file", ".ident", ".loc", ".if", ".ifdef", ".ifndef", ".ifb", ".ifnb", ".ifc",
    ".ifeqs", ".ifeq", ".ifne", ".ifgt", ".ifge", ".iflt", ".ifle", ".else", ".elseif", ".endif", ".err",
    ".error", ".warning", ".print", ".end", ".reloc", ".cfi_startproc", ".cfi_endproc", ".sect",
};

// The data words from db to dt and from rb to rt are the same fifteen that dataKind in
// FasmRules.cpp tests for; the two lists are separate copies, so a change to one does not reach
// the other. The word proc is absent although those rules read it, since there it is a macro of
// the includes and not a word of the assembler itself.
constexpr std::string_view kFasmDirectives[] = {
    "format", "section", "segment", "entry", "include", "use16", "use32", "use64", "org", "align", "db", "dw",
    "du", "dd", "dp", "df", "dq", "dt", "rb", "rw", "rd", "rp", "rf", "rq", "rt", "file", "label", "equ",
    "fix", "restore", "define", "macro", "struc", "purge", "restruc", "rept", "irp", "irps", "irpv", "match",
    "local", "virtual", "end", "if", "else", "while", "repeat", "break", "display", "times", "load", "store",
    "from", "at", "as", "dup", "eqtype", "used", "defined", "relativeto", "byte", "word", "dword", "fword",
    "pword", "qword", "tbyte", "tword", "dqword", "xword", "qqword", "yword", "dqqword", "zword", "ptr",
    "near", "far", "short", "public", "extrn", "heap", "stack", "data", "postpone",
};

// The words the fixed rules read.
constexpr std::string_view kClassicDirectives[] = {
    "db", "dw", "dd", "dq", "dt", "proc", "macro", "struc",
};

} // namespace

// Gives the rows unfiltered, with their masks, so picking those of one dialect is left to the
// caller. The rows are grouped by kind and size, not sorted by name (al, cl, dl, bl ...), which
// rules out a binary search over them.
std::span<const Register> RegisterTable() { return kRegisters; }

// The result is a set of bits and may hold more than one, so it has to be tested with & and not
// compared for equality with a single assembler's bit.
unsigned AssemblersOf(Dialect dialect)
{
    // There is no default case, which lets compilers that check switches over enumerations warn
    // when a new dialect is not handled here.
    switch (dialect) {
    case Dialect::Nasm: return kNasm;
    case Dialect::Gas: return kGnuAs;
    case Dialect::Fasm: return kFasm;
    case Dialect::Classic: break;
    }
    // Reached for Classic, and for a value that matches no case, so each path returns a mask. With
    // both bits set, a register needs only one of the two assemblers to fit: rip (G | F) passes
    // through F, tmm0 (N | G) through N, and r8l through F alone.
    return kNasm | kFasm;
}

// Each array converts to a span that takes its length from the array's type, so a word can be
// added to a list without updating a count anywhere. The lists differ in length, and the span
// gives them one return type without copying.
std::span<const std::string_view> DirectivesOf(Dialect dialect)
{
    switch (dialect) {
    case Dialect::Nasm: return kNasmDirectives;
    case Dialect::Gas: return kGasDirectives;
    case Dialect::Fasm: return kFasmDirectives;
    case Dialect::Classic: break;
    }
    // Unlike its registers, the directives of Classic are not nasm's and fasm's put together: it
    // gets eight words, so resb and du, which those two lists hold, are not among them.
    return kClassicDirectives;
}

} // namespace vt

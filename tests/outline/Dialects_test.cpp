// The structure scan in the dialects of NASM, GNU as and FASM: the dialect a scheme's assembler
// gives, the rules of each on the lines that show them (comments, strings, locals, the
// procedures that other lines make), and what each finds in real sources (fixtures/, with
// their licences in SOURCE) against listings checked by hand.

#include "outline/Dialect.h"
#include "outline/OutlineCommand.h"
#include "outline/StructureParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vt {
namespace {

// The tables as one text: a line per item, in line order, "LINE CATEGORY NAME", the name of
// an item of depth 1 indented by two blanks, and the kind after a slash when there is one.
std::string listing(const StructureTables& tables, bool kinds = false)
{
    struct Row {
        int line;
        int order;
        std::string text;
    };
    std::vector<Row> rows;
    int order = 0;
    for (Category c : kCategories)
        for (int k = 1; k <= tables[c].count(); ++k) {
            const strct& e = tables[c].entry(k);
            std::string text = std::to_string(e.Line) + " " + std::string(CategoryName(c)) + " "
                               + (e.Depth ? "  " : "") + e.Name;
            if (kinds && !e.Kind.empty())
                text += " /" + e.Kind;
            rows.push_back({e.Line, order++, text});
        }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.line < b.line; });
    std::string out;
    for (const Row& r : rows)
        out += r.text + "\n";
    return out;
}

std::string scan(Dialect dialect, std::string_view text, bool kinds = false)
{
    StructureTables tables;
    ParseStructure(text, RulesFor(dialect), tables);
    return listing(tables, kinds);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Dialects, TheSchemesAssemblerNamesTheDialect)
{
    struct Case {
        const char* path;
        Dialect dialect;
    };
    const Case cases[] = {
        {"/usr/bin/nasm", Dialect::Nasm},
        {"nasm", Dialect::Nasm},
        {"/opt/yasm-1.3/bin/yasm", Dialect::Nasm},
        {"C:\\NASM\\NASM.EXE", Dialect::Nasm},
        {"/usr/bin/as", Dialect::Gas},
        {"gas", Dialect::Gas},
        {"/usr/bin/x86_64-linux-gnu-as", Dialect::Gas},
        {"/usr/bin/i686-w64-mingw32-as ", Dialect::Gas},
        {"/usr/bin/fasm", Dialect::Fasm},
        {"/opt/fasm/fasm.x64", Dialect::Fasm},
        // Other assemblers, and names that only contain one of the above.
        {"/usr/bin/ml", Dialect::Classic},
        {"C:\\TASM\\BIN\\TASM.EXE", Dialect::Classic},
        {"/usr/bin/nasm-wrapper", Dialect::Classic},
        {"/usr/bin/asm", Dialect::Classic},
        {"/home/as/bin/jwasm", Dialect::Classic},
        {"", Dialect::Classic},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialectFor(c.path), c.dialect) << c.path;
    // An explicit choice wins over the file name.
    EXPECT_EQ(DialectFor("/usr/bin/nasm", Dialect::Classic), Dialect::Classic);
    EXPECT_EQ(DialectFor("/usr/bin/ml", Dialect::Fasm), Dialect::Fasm);
}

TEST(Dialects, NamesAndGuesses)
{
    EXPECT_EQ(DialectNamed("NASM"), Dialect::Nasm);
    EXPECT_EQ(DialectNamed("yasm"), Dialect::Nasm);
    EXPECT_EQ(DialectNamed("as"), Dialect::Gas);
    EXPECT_EQ(DialectNamed("classic"), Dialect::Classic);
    EXPECT_EQ(DialectNamed("masm"), std::nullopt);
    for (Dialect d : {Dialect::Classic, Dialect::Nasm, Dialect::Gas, Dialect::Fasm})
        EXPECT_EQ(DialectNamed(DialectName(d)), d);

    struct Case {
        const char* file;
        const char* text;
        Dialect dialect;
    };
    const Case cases[] = {
        {"boot.S", "start:\n", Dialect::Gas},
        {"x.s", "", Dialect::Gas},
        {"prog.asm", "; comment\n\tformat ELF64 executable 3\n", Dialect::Fasm},
        {"prog.asm", "\tsection .text\n", Dialect::Nasm},
        {"prog.asm", "BITS 64\n", Dialect::Nasm},
        {"prog.asm", "%include \"io.inc\"\n", Dialect::Nasm},
        {"prog.asm", "# x\n\t.globl main\n", Dialect::Gas},
        {"prog.asm", ".model small\nmain proc\n", Dialect::Classic},
        // The first telling line decides; words in comments do not tell.
        {"prog.asm", "; format ELF\n\t.text\nformat ELF\n", Dialect::Gas},
        // FASM's own segment line is not NASM's section .name.
        {"prog.asm", "segment readable executable\nformat ELF64\n", Dialect::Fasm},
        {"dir.s/prog.asm", "", Dialect::Classic},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuessDialect(c.file, c.text), c.dialect) << c.file << ": " << c.text;
}

struct RuleCase {
    const char* name;
    Dialect dialect;
    const char* text;
    const char* items;  // listing() with kinds
};

class Rules : public testing::TestWithParam<RuleCase> {};

TEST_P(Rules, FindWhatTheAssemblerDeclares)
{
    const RuleCase& c = GetParam();
    EXPECT_EQ(scan(c.dialect, c.text, true), c.items) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Nasm, Rules,
    testing::Values(
        RuleCase{"macros", Dialect::Nasm, "%macro exit 1\n  mov eax, %1\n%endmacro\n%IMACRO Print 0-1\n%macro %1 0\n",
                 "1 Macroses exit /%macro\n4 Macroses Print /%imacro\n"},
        RuleCase{"constants", Dialect::Nasm,
                 "SYS_EXIT equ 1\nLEN: equ $ - msg\n%define htons(x) x\n%xdefine A B\n%assign n 0\n%assign %$v 1\n",
                 "1 Constants SYS_EXIT /equ\n2 Constants LEN /equ\n3 Constants htons /%define\n4 Constants A /%xdefine\n"
                 "5 Constants n /%assign\n"},
        RuleCase{"variables", Dialect::Nasm,
                 "msg db 'Hello: world', 10\nbuf: resb 64\nline TIMES 80 DB 0\nwide dz 0\nblob incbin \"x.bin\"\n  db 5\n",
                 "1 Variables msg /db\n2 Variables buf /resb\n3 Variables line /db\n4 Variables wide /dz\n"
                 "5 Variables blob /incbin\n"},
        // A word alone is a label unless it is an instruction, a directive or a macro of the text.
        RuleCase{"bare_words", Dialect::Nasm,
                 "start\n  ret\n  iend\n  SAVE\n%macro SAVE 0\n%endmacro\nnext:\n  syscall ; start:\n",
                 "1 Labels start\n5 Macroses SAVE /%macro\n7 Labels next\n"},
        // Comments and strings: ";" in a string is no comment, text after a comment never counts.
        RuleCase{"comments_and_strings", Dialect::Nasm,
                 "a db ';', 0 ; b db 1\n;c db 2\nd db `\\`;`, 0\n  mov al, 'x:' ; e:\ns db \"it's\" ; f:\n",
                 "1 Variables a /db\n3 Variables d /db\n5 Variables s /db\n"},
        RuleCase{"struc_with_fields", Dialect::Nasm,
                 "struc point\n  .x resd 1\n  .y: resd 1\nsize resb 0\nendstruc\n.after db 1\n",
                 "1 Structures point /struc\n2 Structures   .x /resd\n3 Structures   .y /resd\n4 Structures   size /resb\n"
                 "6 Variables .after /db\n"},
        // Locals under the label, variable or structure they belong to; ..@ names leave them be.
        RuleCase{"locals", Dialect::Nasm,
                 ".top:\nmain:\n.loop: dec ecx\n..@x:\n.next:\nmsg db 1\n.len equ $ - msg\n.more db 2\n",
                 "1 Labels .top\n2 Labels main\n3 Labels   .loop\n4 Labels ..@x\n5 Labels   .next\n6 Variables msg /db\n"
                 "7 Constants .len /equ\n8 Variables   .more /db\n"},
        // A label that a global line names or a call reaches is a procedure, its locals with it.
        RuleCase{"procedures", Dialect::Nasm,
                 "  global _start, helper:function\n_start:\n  call near work\n.done:\nwork:\n.w:\nhelper:\nother:\n"
                 "  call [rel other]\n  call far seg:other\nlast: call last\n",
                 "2 Procedures _start\n4 Procedures   .done\n5 Procedures work\n6 Procedures   .w\n7 Procedures helper\n"
                 "8 Labels other\n11 Procedures last\n"}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Gas, Rules,
    testing::Values(
        RuleCase{"labels", Dialect::Gas, "main:\n.Lloop: 1: nop\n2:\nseta20.1: a: b:\n_x$: movl $1, %eax\n",
                 "1 Labels main\n4 Labels seta20.1\n4 Labels a\n4 Labels b\n5 Labels _x$\n"},
        RuleCase{"variables", Dialect::Gas,
                 "msg: .ascii \"Hi: there\\n\"\nn: .long 1, 2\n.comm buf, 64\n.lcomm tmp, 8\nlabel:\n  .byte 1\n",
                 "1 Variables msg /.ascii\n2 Variables n /.long\n3 Variables buf /.comm\n4 Variables tmp /.lcomm\n"
                 "5 Labels label\n"},
        RuleCase{"constants_and_macros", Dialect::Gas,
                 ".set SYS_WRITE, 1\n.equ N, 4\nsize = . - start\nx == y\n.macro write_stdout buffer, length\n"
                 "\\buffer: nop\n.endm\n",
                 "1 Constants SYS_WRITE /.set\n2 Constants N /.equ\n3 Constants size /=\n5 Macroses write_stdout /.macro\n"},
        // "#" and "/* */" comments, also over lines; ";" separates statements; 'c is one character.
        RuleCase{"comments_and_separators", Dialect::Gas,
                 "a: # b:\n/* c:\nd: */ e: .byte '#' ; f: .byte 2\n  movb $'/, %al ; g:\n  .ascii \"k: ;\" ; i:\n  .string \"/*\" ; j:\n",
                 "1 Labels a\n3 Variables e /.byte\n3 Variables f /.byte\n4 Labels g\n5 Labels i\n6 Labels j\n"},
        // A label of a function type is a procedure; a global one only when it is also called.
        RuleCase{"procedures", Dialect::Gas,
                 ".globl f, g\n.type h, @function\n.type k,%function\nf:\ng:\nh:\nk:\n  call g@PLT\n  callq *%rax\n",
                 "4 Labels f\n5 Procedures g\n6 Procedures h\n7 Procedures k\n"},
        RuleCase{"struct_blocks", Dialect::Gas,
                 "  .struct 0\nPoint.x: .long 0\n  .struct Point.x + 4\nPoint.y:\n  .text\ncode:\n"
                 "mouse: .struct 0xa0\nflags: .byte 0\n  .data\n  .struct 0\nfirst: .quad 0\nsecond: .quad 0\n  .previous\n",
                 "2 Structures Point /.struct\n2 Structures   Point.x\n4 Structures   Point.y\n6 Labels code\n"
                 "7 Structures mouse /.struct\n8 Structures   flags\n11 Structures first /.struct\n12 Structures   second\n"}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Fasm, Rules,
    testing::Values(
        RuleCase{"declarations", Dialect::Fasm,
                 "SYS_EXIT = 60\nmsg db 'Hi: ;', 10\nlen = $ - msg\nbuf rb 64\nlabel table dword\nstart:\nNAME equ 'x'\n"
                 "@@: nop\nw du 'text'\n",
                 "1 Constants SYS_EXIT /=\n2 Variables msg /db\n3 Constants len /=\n4 Variables buf /rb\n"
                 "5 Labels table /label\n6 Labels start\n7 Constants NAME /equ\n9 Variables w /du\n"},
        // Nothing in a macro's braces counts; a structure's .fields are its children.
        RuleCase{"blocks", Dialect::Fasm,
                 "macro exit status\n{\n  x db 1\n  .l:\n}\nmacro push [r] { push r }\nafter:\nstruc POINT x, y {\n"
                 "  .x dd x\n  .y dd y\n  z dd 0\n}\nend_:\n",
                 "1 Macroses exit /macro\n6 Macroses push /macro\n7 Labels after\n8 Structures POINT /struc\n"
                 "9 Structures   .x /dd\n10 Structures   .y /dd\n13 Labels end_\n"},
        RuleCase{"locals_and_procs", Dialect::Fasm,
                 "start:\n.loop:\nmsg db 1\n.len db 2\nK = 5\n.k db 3\nproc WndProc hwnd, wmsg\n.wm_create:\n"
                 "..global:\n.more:\nendp\n",
                 "1 Labels start\n2 Labels   .loop\n3 Variables msg /db\n4 Variables   .len /db\n5 Constants K /=\n"
                 "6 Variables   .k /db\n7 Procedures WndProc /proc\n8 Procedures   .wm_create\n9 Labels ..global\n"
                 "10 Procedures   .more\n"}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// The fixed rules find nothing of these sources but what their own rules say.
TEST(Dialects, ClassicStaysTheFixedRules)
{
    const char* const text = "%macro exit 1\nstruc point\nSYS_EXIT equ 1\nmain:\nmsg db 1\nx proc\n";
    StructureTables fixed;
    ParseStructure(text, fixed);
    EXPECT_EQ(scan(Dialect::Classic, text, true), listing(fixed, true));
    EXPECT_EQ(scan(Dialect::Classic, text), "4 Labels main\n5 Variables msg\n6 Procedures x\n");
}

struct FixtureCase {
    const char* file;  // under tests/outline/fixtures/
    Dialect dialect;
};

class Fixtures : public testing::TestWithParam<FixtureCase> {};

// The listing beside each fixture (FILE.outline) was checked by hand against the source.
TEST_P(Fixtures, ListWhatTheSourceDeclares)
{
    const std::string base = std::string(VELTRANO_SOURCE_DIR) + "/tests/outline/fixtures/" + GetParam().file;
    const std::string text = readFile(base);
    ASSERT_FALSE(text.empty()) << base;
    EXPECT_EQ(scan(GetParam().dialect, text), readFile(base + ".outline"));
}

INSTANTIATE_TEST_SUITE_P(Sources, Fixtures,
                         testing::Values(FixtureCase{"nasm/adv.inc", Dialect::Nasm},
                                         FixtureCase{"nasm/kernel.inc", Dialect::Nasm},
                                         FixtureCase{"nasm/macros.inc", Dialect::Nasm},
                                         FixtureCase{"nasm/writehex.inc", Dialect::Nasm},
                                         FixtureCase{"gas/bootasm.S", Dialect::Gas},
                                         FixtureCase{"gas/clone.s", Dialect::Gas},
                                         FixtureCase{"gas/setjmp.S", Dialect::Gas},
                                         FixtureCase{"gas/syscall_cp.s", Dialect::Gas},
                                         FixtureCase{"gas/tlsdesc.s", Dialect::Gas},
                                         FixtureCase{"fasm/input.asm", Dialect::Fasm},
                                         FixtureCase{"fasm/linux_x64.inc", Dialect::Fasm}),
                         [](const testing::TestParamInfo<FixtureCase>& info) {
                             std::string name = info.param.file;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace vt

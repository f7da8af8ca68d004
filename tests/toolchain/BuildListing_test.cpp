// The listing of a build with the real tools: the shipped templates built with the shipped
// presets, each entry's bytes compared with what objdump finds in the object file; and a
// build whose assembler fails, or writes no listing, hands none.

#include "toolchain/BuildSequence.h"

#include "FakeMessageList.h"
#include "document/SourceFile.h"
#include "localisation/MessageTexts.h"
#include "platform/PosixProcesses.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"
#include "toolchain/ListingFile.h"
#include "toolchain/Presets.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

class ListingHost : public BuildHost {
public:
    std::string file;
    std::string text;
    std::optional<Listing> listing;
    int listings = 0;

    std::string sourceFileName() const override { return file; }
    void writeSource(const std::string& path) override { WriteSourceFile(path, text); }
    void setBusy(bool) override {}
    void listingReady(Listing l) override
    {
        listing = std::move(l);
        ++listings;
    }
};

// What objdump says of an object file: the bytes of each section with contents, the places
// of relocated fields, and where each instruction of an executable section starts.
struct ObjectFile {
    std::map<std::string, std::map<std::uint64_t, unsigned char>> bytes;
    std::map<std::string, std::map<std::uint64_t, std::uint64_t>> relocations;  // offset -> size
    std::map<std::string, std::map<std::uint64_t, std::string>> instructions;   // address -> mnemonic

    bool relocated(const std::string& section, std::uint64_t at) const
    {
        const auto s = relocations.find(section);
        if (s == relocations.end())
            return false;
        auto it = s->second.upper_bound(at);
        if (it == s->second.begin())
            return false;
        --it;
        return at < it->first + it->second;
    }
};

std::string run(const std::vector<std::string>& argv)
{
    TempFolder out;
    BlockingWait w;
    PosixProcesses p(w);
    EXPECT_TRUE(p.runDirectAndWait(argv, out / "out")) << argv[0];
    return readBytes(out / "out");
}

ObjectFile readObject(const std::string& object)
{
    ObjectFile o;
    std::istringstream contents(run({"/usr/bin/objdump", "-r", "-s", object}));
    std::string section;
    bool inRelocations = false;
    const std::regex relocationsOf(R"(RELOCATION RECORDS FOR \[(.+)\]:)");
    const std::regex contentsOf(R"(Contents of section (.+):)");
    const std::regex relocation(R"(([0-9a-f]+) (R_\S+)\s+.*)");
    const std::regex hexRow(R"( ([0-9a-f]+) ((?:[0-9a-f]+ ?)+)  .*)");
    std::smatch m;
    for (std::string line; std::getline(contents, line);) {
        if (std::regex_match(line, m, relocationsOf)) {
            section = m[1];
            inRelocations = true;
        } else if (std::regex_match(line, m, contentsOf)) {
            section = m[1];
            inRelocations = false;
        } else if (inRelocations && std::regex_match(line, m, relocation)) {
            const std::string type = m[2];
            const bool wide = type == "R_X86_64_64" || type == "R_X86_64_PC64";
            o.relocations[section][std::stoull(m[1], nullptr, 16)] = wide ? 8 : 4;
        } else if (!inRelocations && !section.empty() && std::regex_match(line, m, hexRow)) {
            std::uint64_t at = std::stoull(m[1], nullptr, 16);
            const std::string words = m[2];
            for (std::size_t i = 0; i + 1 < words.size(); ++i) {
                if (words[i] == ' ')
                    continue;
                o.bytes[section][at++] = static_cast<unsigned char>(std::stoul(words.substr(i, 2), nullptr, 16));
                ++i;
            }
        }
    }
    std::istringstream code(run({"/usr/bin/objdump", "-d", "--insn-width=16", object}));
    const std::regex disassemblyOf(R"(Disassembly of section (.+):)");
    const std::regex instruction(R"(\s*([0-9a-f]+):\t(?:[0-9a-f]{2} )+\s*\t(\S+).*)");
    for (std::string line; std::getline(code, line);) {
        if (std::regex_match(line, m, disassemblyOf))
            section = m[1];
        else if (std::regex_match(line, m, instruction))
            o.instructions[section][std::stoull(m[1], nullptr, 16)] = m[2];
    }
    return o;
}

struct BuildListingTest : ::testing::Test {
    TempFolder dir;
    std::string app = dir.path().string() + "/app/";
    std::string src = dir.path().string() + "/src/";
    ListingHost host;
    test::FakeMessageList list;
    test::ScriptedPrompter prompter;
    MessageTexts texts;
    LogFilter filter{false, {}};
    BuildOptions options;
    BlockingWait wait;
    PosixProcesses processes{wait};
    Builder builder{BuildServices{host, list, processes, prompter, texts, filter, options, app}};
    std::filesystem::path oldFolder = std::filesystem::current_path();

    void SetUp() override
    {
        std::filesystem::create_directories(app);
        std::filesystem::create_directories(src);
        // A name that would be an option to the tools without the presets' "./".
        host.file = src + "-rf (1).asm";
    }
    void TearDown() override { std::filesystem::current_path(oldFolder); }

    static TSlots preset(const std::string& name)
    {
        const auto p = ReadPreset(std::string(VELTRANO_SOURCE_DIR) + "/presets/" + name);
        EXPECT_TRUE(p) << name;
        return p ? p->scheme : TSlots{};
    }
};

// The first word of a source line after its labels, in lower case.
std::string mnemonic(const std::string& line)
{
    std::istringstream words(line);
    std::string word;
    while (words >> word && word.back() == ':') {
    }
    for (char& c : word)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// The lines of a text, by number from 1.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The document's lines that placed bytes.
std::vector<int> linesWithBytes(const Listing& listing)
{
    std::vector<int> lines;
    for (const int line : listing.lines())
        if (listing.bytes(line) > 0)
            lines.push_back(line);
    return lines;
}

// Every entry is at its place in the object file with its size, and its bytes are the
// object's there (the linker's fields aside, which the listing shows as the assembler had
// them; all of them where compareBytes is off); every entry of code begins an instruction;
// every byte of the sections the listing speaks of belongs to exactly one entry; and each
// entry belongs to a line of the source that is no comment.
void checkAgainstObject(const Listing& listing, const ObjectFile& object, const std::vector<std::string>& lines,
                        bool compareBytes)
{
    std::map<std::string, std::map<std::uint64_t, int>> covered;
    for (const ListingEntry& e : listing.entries()) {
        ASSERT_GE(e.line, 1);
        ASSERT_LE(std::size_t(e.line), lines.size());
        const std::string& source = lines[std::size_t(e.line - 1)];
        const std::size_t first = source.find_first_not_of(" \t");
        EXPECT_TRUE(first != std::string::npos && source[first] != ';' && source[first] != '#')
            << "line " << e.line << ": " << source;
        if (!e.address || e.reserved)
            continue;
        const auto section = object.bytes.find(e.section);
        ASSERT_NE(section, object.bytes.end()) << e.section << " at line " << e.line;
        ASSERT_EQ(e.bytes.size(), e.size) << "line " << e.line;
        for (std::size_t i = 0; i < e.size; ++i) {
            const std::uint64_t at = *e.address + i;
            ++covered[e.section][at];
            const auto byte = section->second.find(at);
            ASSERT_NE(byte, section->second.end()) << e.section << " " << at;
            const bool relocated = !e.relocations.empty() && e.relocations[i] != Relocation::None;
            if (relocated)
                EXPECT_TRUE(object.relocated(e.section, at)) << "line " << e.line << " byte " << i;
            else if (compareBytes)
                EXPECT_EQ(static_cast<unsigned char>(e.bytes[i]), byte->second) << "line " << e.line << " byte " << i;
        }
        // An instruction of the document's own stands on its line: the source and objdump name
        // it alike (mov and movl, lea and leaq).
        if (const auto code = object.instructions.find(e.section); code != object.instructions.end()) {
            const auto insn = code->second.find(*e.address);
            ASSERT_NE(insn, code->second.end()) << "line " << e.line << " starts no instruction";
            const std::string written = mnemonic(source);
            const std::string& found = insn->second;
            if (e.depth == 0 && std::next(insn) != code->second.end() && std::next(insn)->first == *e.address + e.size)
                EXPECT_TRUE(written.rfind(found, 0) == 0 || found.rfind(written, 0) == 0)
                    << "line " << e.line << " holds " << written << ", objdump finds " << found;
        }
    }
    for (const auto& [name, bytes] : covered)
        for (const auto& [at, value] : object.bytes.at(name)) {
            (void)value;
            EXPECT_EQ(bytes.count(at) ? bytes.at(at) : 0, 1) << name << " " << at;
        }
    EXPECT_TRUE(covered.count(".text"));
    EXPECT_TRUE(covered.count(".data") || covered.count(".rodata"));
}

struct Template {
    const char* preset;
    const char* mask;
    ListingFormat format;
};

TEST_F(BuildListingTest, TheTemplatesListTheBytesObjdumpFinds)
{
    for (const Template& t : {Template{"nasm-x86-64.ini", "NASM x86-64 Linux.msk", ListingFormat::Nasm},
                              Template{"nasm-x86-32.ini", "NASM 32-bit Linux.msk", ListingFormat::Nasm},
                              Template{"gas-x86-64.ini", "GNU as x86-64 Linux.msk", ListingFormat::Gas}}) {
        SCOPED_TRACE(t.preset);
        host.text = readBytes(std::string(VELTRANO_SOURCE_DIR) + "/masks/" + t.mask);
        const TSlots scheme = preset(t.preset);
        ASSERT_EQ(builder.Build(&scheme), Builder::Outcome::Built);
        ASSERT_EQ(list.lines.front(), texts.assembleOk) << list.lines.back();
        ASSERT_TRUE(host.listing);
        EXPECT_EQ(host.listing->format(), t.format);
        ASSERT_FALSE(host.listing->empty());
        EXPECT_TRUE(std::filesystem::exists(src + "-rf (1).lst"));
        checkAgainstObject(*host.listing, readObject(src + "-rf (1).o"), linesOf(host.text), true);
        list.clear();
    }
}

// yasm 1.3's listing shows some branches' displacements as they were before its last pass
// (jbe .copy as 76 05 where the object has 76 07), so only the places and sizes of its
// entries are the object's; its entries stand on the lines nasm's do.
TEST_F(BuildListingTest, YasmListsTheTemplateOnTheLinesNasmDoes)
{
    host.text = readBytes(std::string(VELTRANO_SOURCE_DIR) + "/masks/NASM x86-64 Linux.msk");
    TSlots scheme = preset("nasm-x86-64.ini");
    ASSERT_EQ(builder.Build(&scheme), Builder::Outcome::Built);
    ASSERT_TRUE(host.listing);
    const std::vector<int> nasmLines = linesWithBytes(*host.listing);

    scheme = preset("yasm-x86-64.ini");
    ASSERT_EQ(builder.Build(&scheme), Builder::Outcome::Built);
    ASSERT_EQ(host.listing->format(), ListingFormat::Yasm);
    EXPECT_EQ(linesWithBytes(*host.listing), nasmLines);
    checkAgainstObject(*host.listing, readObject(src + "-rf (1).o"), linesOf(host.text), false);
}

// The listing is read only after the assembler made its output, and an old one is never
// taken for this build's: it is deleted before the assembler runs.
TEST_F(BuildListingTest, AFailedOrSilentAssemblerHandsNoListing)
{
    TSlots scheme = preset("nasm-x86-64.ini");
    const std::string old = readBytes(std::string(VELTRANO_SOURCE_DIR) + "/tests/toolchain/fixtures/listings/nasm.lst");
    ASSERT_FALSE(old.empty());

    host.text = "        mov eax, 1\n        bogus instruction\n";
    writeBytes(src + "-rf (1).lst", old);
    builder.Build(&scheme);
    EXPECT_EQ(list.lines.front(), texts.assembleFail);
    ASSERT_EQ(host.listings, 1);
    EXPECT_TRUE(host.listing->empty());

    // Assembled, but without the listing switch: the old listing went.
    host.text = "        mov eax, 1\n";
    scheme.P_Asm = "-f elf64 ./<SN>.asm -o ./<SN>.o";
    writeBytes(src + "-rf (1).lst", old);
    builder.Build(&scheme);
    EXPECT_EQ(list.lines.front(), texts.assembleOk);
    ASSERT_EQ(host.listings, 2);
    EXPECT_TRUE(host.listing->empty());
    EXPECT_FALSE(std::filesystem::exists(src + "-rf (1).lst"));

    // No listing field: nothing beside the source is deleted or read.
    scheme.F_Listing.clear();
    writeBytes(src + "-rf (1).lst", old);
    builder.Build(&scheme);
    EXPECT_EQ(host.listings, 3);
    EXPECT_TRUE(host.listing->empty());
    EXPECT_EQ(readBytes(src + "-rf (1).lst"), old);
}

// A listing is outside input: a pipe is never waited for, a folder or a file over the limit
// is not read, and no listing is an empty one.
TEST(ReadListingFile, ReadsOnlyARegularFileOfLimitedSize)
{
    TempFolder dir;
    const std::string fixture = std::string(VELTRANO_SOURCE_DIR) + "/tests/toolchain/fixtures/listings/nasm.lst";
    EXPECT_EQ(ReadListingFile(fixture, "").format(), ListingFormat::Nasm);
    EXPECT_FALSE(ReadListingFile(fixture, "").empty());

    ASSERT_EQ(::mkfifo((dir / "pipe.lst").c_str(), 0600), 0);
    EXPECT_TRUE(ReadListingFile(dir / "pipe.lst", "").empty());
    EXPECT_TRUE(ReadListingFile(dir.path().string(), "").empty());
    EXPECT_TRUE(ReadListingFile(dir / "missing.lst", "").empty());

    // Too long: the real listing with room to spare after it (a sparse file).
    writeBytes(dir / "long.lst", readBytes(fixture));
    ASSERT_EQ(::truncate((dir / "long.lst").c_str(), off_t(kMaxListingBytes + 1)), 0);
    EXPECT_TRUE(ReadListingFile(dir / "long.lst", "").empty());
    ASSERT_EQ(::truncate((dir / "long.lst").c_str(), off_t(kMaxListingBytes)), 0);
    EXPECT_FALSE(ReadListingFile(dir / "long.lst", "").empty());
}

} // namespace
} // namespace vt

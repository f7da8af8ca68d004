// The settings file's text (.reg): what FileRegistry reads on every start.
// Checks: a text that parses is written back as a text that parses to the same tree, and
// writing that tree again gives the same text; a tree built from arbitrary names and values
// survives writing and reading (the first byte chooses which).
#include "FuzzCheck.h"
#include "platform/RegText.h"

#include <string>

using namespace vt;

namespace {

void checkSameKey(const MemoryRegistry::Key& a, const MemoryRegistry::Key& b)
{
    FUZZ_CHECK(a.values().size() == b.values().size());
    for (std::size_t i = 0; i < a.values().size(); ++i) {
        FUZZ_CHECK(a.values()[i].name == b.values()[i].name);
        FUZZ_CHECK(a.values()[i].data == b.values()[i].data);
    }
    FUZZ_CHECK(a.subkeys().size() == b.subkeys().size());
    auto ib = b.subkeys().begin();
    for (const auto& [name, key] : a.subkeys()) {
        FUZZ_CHECK(name == ib->first);
        FUZZ_CHECK(key->name == ib->second->name);
        checkSameKey(*key, *ib->second);
        ++ib;
    }
}

void checkSameTree(const MemoryRegistry& a, const MemoryRegistry& b)
{
    checkSameKey(a.rootKey(RegRoot::CurrentUser), b.rootKey(RegRoot::CurrentUser));
    checkSameKey(a.rootKey(RegRoot::ClassesRoot), b.rootKey(RegRoot::ClassesRoot));
}

void checkWrittenReadsBack(const MemoryRegistry& tree)
{
    const std::string written = FormatRegText(tree);
    MemoryRegistry reread;
    const std::string problem = ParseRegText(written, reread);
    if (!problem.empty()) {
        std::fprintf(stderr, "written text does not parse: %s\n", problem.c_str());
        FUZZ_CHECK(problem.empty());
    }
    checkSameTree(tree, reread);
    FUZZ_CHECK(FormatRegText(reread) == written);
}

// A tree from the input: fields separated by 0xFF bytes, taken as key path, value name and
// value in turn (a value of four bytes or fewer after a 'd' is a number).
void buildTree(std::string_view rest, MemoryRegistry& tree)
{
    while (!rest.empty()) {
        const std::string path(fuzz::nextPart(rest, '\xFF'));
        const std::string name(fuzz::nextPart(rest, '\xFF'));
        const std::string_view value = fuzz::nextPart(rest, '\xFF');
        if (MemoryRegistry::splitPath(path).size() > kMaxKeyDepth)
            continue;
        const RegRoot root = (path.size() & 1) ? RegRoot::ClassesRoot : RegRoot::CurrentUser;
        tree.createKey(root, path);
        if (!value.empty() && value.front() == 'd' && value.size() <= 5) {
            std::uint32_t n = 0;
            for (char c : value.substr(1))
                n = n << 8 | static_cast<unsigned char>(c);
            tree.writeDword(root, path, name, n);
        } else {
            tree.writeText(root, path, name, std::string(value));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = fuzz::text(data, size);
    if (!input.empty() && input.front() == '\x01') {
        MemoryRegistry tree;
        buildTree(input.substr(1), tree);
        checkWrittenReadsBack(tree);
        return 0;
    }
    MemoryRegistry tree;
    if (ParseRegText(input, tree).empty())
        checkWrittenReadsBack(tree);
    return 0;
}

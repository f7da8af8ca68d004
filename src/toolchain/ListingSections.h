#pragma once
// The section that each line of a listing is in. The listings of nasm, yasm and GNU as do not
// name it, so it is followed from the section directives in the lines' texts, line by line
// in the listing's order.
//
// The listing also shows the lines of macro definitions and of conditional branches that were
// not taken, which change nothing: a definition's lines are skipped, and a branch's directives
// count only once a line in that branch (or in a branch within it) places something, which
// only a taken branch does. A taken branch that holds nothing but section directives is taken
// for one not taken; no listing tells them apart.

#include <string>
#include <string_view>
#include <vector>

namespace vt {

class ListingSections {
public:
    // nasm and yasm (section, segment, absolute, struc, %if, %macro, %rep) or GNU as (.text,
    // .data, .bss, .section, .pushsection, .popsection, .previous, .if, .macro, .rept).
    enum class Dialect { Nasm, Gas };

    explicit ListingSections(Dialect dialect);

    // The next line of the listing: its text as the source or the expansion has it, without
    // the listing's nesting marks.
    void observe(std::string_view text);
    // The line just observed places something (bytes or reserved space).
    void placed();
    // The section of the line just observed.
    const std::string& current() const { return section_; }

private:
    enum class OpKind { Set, Push, Pop, Previous };
    struct Op {
        OpKind kind;
        std::string name;
    };
    enum class BranchState { Unknown, Taken, NotTaken };
    struct Branch {
        BranchState state = BranchState::Unknown;
        bool chainTaken = false;  // an earlier branch of the same conditional was taken
        std::vector<Op> pending;  // the directives of an Unknown branch, in order
    };

    void observeNasm(std::string_view text);
    void observeGas(std::string_view statement);
    void openBranch();
    void nextBranch();
    void closeBranch();
    void operate(Op op);
    void apply(const Op& op);

    Dialect dialect_;
    std::string section_ = ".text";
    std::string previous_ = ".text";
    std::vector<std::pair<std::string, std::string>> stack_;  // pushed (section, previous)
    int definitions_ = 0;  // depth of macro (and repetition) definitions being listed
    std::vector<Branch> branches_;
};

} // namespace vt

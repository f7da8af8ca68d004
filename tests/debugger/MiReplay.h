#pragma once
// gdb's answers captured by fixtures/capture.sh, played back to a session: each command the
// session sends is answered by the first unused record of the capture written under the
// same command, with the session's token; what gdb told on its own after it ("*" lines)
// follows. A command the capture does not hold stays unanswered.

#include "debugger/DebugSession.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vt::test {

class MiReplay {
public:
    explicit MiReplay(const std::string& name)
    {
        std::ifstream in(std::string(VELTRANO_SOURCE_DIR) + "/tests/debugger/fixtures/" + name);
        std::string line;
        while (std::getline(in, line)) {
            if (line.size() > 1 && line[0] == '[' && line.find("] ") != std::string::npos) {
                const std::size_t end = line.find("] ");
                entries_.push_back({line.substr(1, end - 1), line.substr(end + 2), {}, false});
            } else if (!entries_.empty()) {
                entries_.back().records.push_back(line);
            }
        }
    }
    bool loaded() const { return !entries_.empty(); }

    // Answers what the session sends until it sends nothing more or the capture holds no
    // answer; only entries of section when one is named. Returns what changed.
    unsigned play(DebugSession& s, const std::string& section = {})
    {
        unsigned what = 0;
        for (int round = 0; round < 32; ++round) {
            const std::vector<std::string> commands = s.takeCommands();
            if (commands.empty())
                break;
            for (const std::string& c : commands)
                what |= answer(s, c, section);
        }
        return what;
    }

    // Answers one command the session sends (by its start) and drops the others, as for the
    // stops in between that a test does not look at.
    unsigned playOnly(DebugSession& s, const std::string& start, const std::string& section)
    {
        unsigned what = 0;
        for (const std::string& c : s.takeCommands())
            if (text(c).rfind(start, 0) == 0)
                what |= answer(s, c, section);
        return what;
    }

    // The commands the session sent that the capture had no answer for.
    const std::vector<std::string>& unanswered() const { return unanswered_; }

private:
    struct Entry {
        std::string section;
        std::string command;
        std::vector<std::string> records;
        bool used;
    };

    static std::string text(const std::string& command)
    {
        std::string t = command.substr(command.find_first_not_of("0123456789"));
        if (!t.empty() && t.back() == '\n')
            t.pop_back();
        return t;
    }

    // The capture asks gdb for the instructions at $pc; the session names the address (and
    // the window of 160 bytes after it).
    static std::string normal(const std::string& command)
    {
        static const std::regex address("^-data-disassemble -a 0x[0-9a-f]+ ");
        static const std::regex window("^-data-disassemble -s 0x[0-9a-f]+ -e 0x[0-9a-f]+ ");
        return std::regex_replace(std::regex_replace(command, address, "-data-disassemble -a $pc "), window,
                                  "-data-disassemble -s $pc -e $pc+160 ");
    }

    unsigned answer(DebugSession& s, const std::string& command, const std::string& section)
    {
        const std::string token = command.substr(0, command.find_first_not_of("0123456789"));
        const std::string wanted = normal(text(command));
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (e.used || e.command != wanted || (!section.empty() && e.section != section))
                continue;
            e.used = true;
            unsigned what = 0;
            for (const std::string& r : e.records)
                what |= s.feed(r.empty() || r[0] != '^' ? r : token + r);
            for (std::size_t j = i + 1; j < entries_.size() && entries_[j].command == "*" && !entries_[j].used; ++j) {
                entries_[j].used = true;
                for (const std::string& r : entries_[j].records)
                    what |= s.feed(r);
            }
            return what;
        }
        unanswered_.push_back(wanted);
        return 0;
    }

    std::vector<Entry> entries_;
    std::vector<std::string> unanswered_;
};

// The data labels of fixtures/frame.asm as the object tree gives them.
inline std::vector<std::pair<std::string, DataShape>> FrameLabels()
{
    return {{"count", {4, 1, DataKind::Integer}}, {"pi", {8, 1, DataKind::Float}},
            {"values", {2, 3, DataKind::Integer}}, {"title", {1, 7, DataKind::Text}},
            {"flag", {1, 1, DataKind::Integer}},   {"buffer", {1, 32, DataKind::Integer}},
            {"total", {8, 1, DataKind::Integer}}};
}

} // namespace vt::test

#pragma once
// gdb's machine interface (MI3): one output line parsed into a record. A line that is not a
// well-formed record becomes an Invalid record with the reason; the parser never throws.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt {

// A value: a c-string, a tuple {name=value,...} or a list [value,...] / [name=value,...].
struct MiValue {
    enum class Kind { String, Tuple, List };
    Kind kind = Kind::String;
    std::string text;                                  // String
    std::vector<std::pair<std::string, MiValue>> items;  // Tuple and List (names empty in a value list)

    // Defined where MiValue is complete: clang instantiates the vector's members at the
    // class's own declarations otherwise, while the pair's MiValue is still incomplete.
    MiValue();
    MiValue(const MiValue&);
    MiValue(MiValue&&) noexcept;
    MiValue& operator=(const MiValue&);
    MiValue& operator=(MiValue&&) noexcept;
    ~MiValue();

    // The named member of a tuple (or of a list of results); null when there is none.
    const MiValue* find(std::string_view name) const;
    // The named member's text; empty when missing or not a string.
    std::string str(std::string_view name) const;
};

struct MiRecord {
    enum class Kind {
        Result,        // ^done, ^running, ^connected, ^error, ^exit
        ExecAsync,     // *running, *stopped
        StatusAsync,   // +...
        NotifyAsync,   // =breakpoint-modified, =thread-group-exited, ...
        ConsoleStream, // ~"..."
        TargetStream,  // @"..."
        LogStream,     // &"..."
        Prompt,        // (gdb)
        Invalid        // not a record: text holds the line, error the reason
    };
    Kind kind = Kind::Invalid;
    long long token = -1;  // -1: none
    std::string cls;       // "done", "stopped", ...
    MiValue results;       // a tuple of the results
    std::string text;      // the stream's text, unescaped; the line itself for Invalid
    std::string error;     // why the line is Invalid
};

MiRecord ParseMiLine(std::string_view line);

// A c-string for an MI command's parameter: quoted, with \ and " escaped, when it needs to be.
std::string MiQuote(std::string_view text);

// An address for an MI command: "0x401000".
std::string MiHex(std::uint64_t value);
// A record's decimal field ("line", "number", "level"); 0 when it is none.
int MiInt(std::string_view text);
// The bytes of a memory block's "contents", two hexadecimal digits each, up to the first pair
// that is not.
std::vector<unsigned char> MiMemoryBytes(std::string_view contents);

} // namespace vt

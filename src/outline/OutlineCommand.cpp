/*
 * Turns command-line arguments into an outline of source files. The whole command line is checked
 * first, so a wrong option is reported before a single file is read. Then each path goes in turn
 * through read, dialect choice, scan and output. One byte buffer and one set of tables serve all
 * the files, so a file's rows are written before the next file is read.
 */
#include "outline/OutlineCommand.h"

#include "outline/StructureParser.h"
#include "platform/FileBytes.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace vt {

namespace {

constexpr std::string_view kUsage =
    "Usage: veltrano-outline [--dialect classic|nasm|gas|fasm] FILE...\n"
    "Lists what each assembler source declares, one item a line: file, line, category and name,\n"
    "separated by tabs. Without --dialect the dialect is guessed from each file.\n";

// The backslash is doubled too, so a tab, written as \t, stays distinct from a real backslash
// followed by the letter t, written as \\t.
std::string escaped(std::string_view file)
{
    std::string out;
    for (char c : file) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c; break;
        }
    }
    return out;
}

} // namespace

std::string_view CategoryName(Category category)
{
    switch (category) {
    case Category::Variables: return "Variables";
    case Category::Labels: return "Labels";
    case Category::Procedures: return "Procedures";
    case Category::Macroses: return "Macroses";
    case Category::Structures: return "Structures";
    case Category::Constants: return "Constants";
    }
    return {};
}

std::string OutlineLines(std::string_view file, const StructureTables& tables)
{
    // item points into the tables, so rows are usable only while the tables stay unchanged.
    struct Row {
        std::int32_t line;
        int order;  // within a line: the order of the scan, category by category
        Category category;
        const strct* item;
    };
    std::vector<Row> rows;
    int order = 0;
    for (Category c : kCategories)
        for (int k = 1; k <= tables[c].count(); ++k)
            rows.push_back({tables[c].entry(k).Line, order++, c, &tables[c].entry(k)});
    // Every table is in line order: a stable sort by line keeps each line's items in table order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.line < b.line; });
    const std::string name = escaped(file);
    std::string out;
    for (const Row& row : rows) {
        out += name;
        out += '\t';
        out += std::to_string(row.line);
        out += '\t';
        out += CategoryName(row.category);
        out += '\t';
        out += row.item->Name;
        out += '\n';
    }
    return out;
}

int RunOutline(const std::vector<std::string>& args, const OutlineFiles& files, std::ostream& out, std::ostream& err)
{
    std::optional<Dialect> dialect;
    std::vector<std::string> paths;
    // Becomes false at "--", after which an argument such as "-x.asm" is taken as a path.
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (options && a == "--") {
            options = false;
        } else if (options && (a == "--help" || a == "-h")) {
            out << kUsage;
            return 0;
        } else if (options && (a == "--dialect" || a.rfind("--dialect=", 0) == 0)) {
            std::string value;
            if (a == "--dialect") {
                if (i + 1 == args.size()) {
                    err << "veltrano-outline: --dialect needs a value: classic, nasm, gas or fasm\n" << kUsage;
                    return 2;
                }
                // Advancing i consumes the value, so the loop doesn't take it for a path.
                value = args[++i];
            } else {
                // 10 is the length of "--dialect=", so "--dialect=nasm" gives "nasm".
                value = a.substr(10);
            }
            dialect = DialectNamed(value);
            if (!dialect) {
                err << "veltrano-outline: unknown dialect \"" << value << "\": classic, nasm, gas or fasm\n";
                return 2;
            }
        } else if (options && a.size() > 1 && a[0] == '-') {
            // A lone "-" fails the size test above and is taken as a path.
            err << "veltrano-outline: unknown option " << a << "\n" << kUsage;
            return 2;
        } else {
            paths.push_back(a);
        }
    }
    if (paths.empty()) {
        err << kUsage;
        return 2;
    }
    int status = 0;
    StructureTables tables;
    std::string bytes;
    for (const std::string& path : paths) {
        bytes.clear();
        if (const int error = files.read(path, bytes)) {
            err << "veltrano-outline: " << escaped(path) << ": " << ReadFailureReason(error, files.limit) << "\n";
            // Later files that succeed leave the status at 2, so one failure shows in the result
            // of the whole run.
            status = 2;
            continue;
        }
        const Dialect d = dialect ? *dialect : GuessDialect(path, bytes);
        ParseStructure(bytes, RulesFor(d), tables);
        out << OutlineLines(path, tables);
    }
    out.flush();
    return status;
}

} // namespace vt

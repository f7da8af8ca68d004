/*
 * Pairs the variables at depth 0 with the shapes their declaring lines give. The sizes may name
 * constants, which a lookup over the Constants table evaluates; it passes itself to
 * EvaluateInteger, so constants built on other constants resolve by recursion.
 */
#include "debugger/DataLabels.h"

#include "outline/StructureTables.h"

namespace vt {

std::vector<std::pair<std::string, DataShape>> DataLabelsOf(const StructureTables& tables, bool gas,
                                                             const std::function<std::string(int line)>& lineText)
{
    // A constant by its defining line in the Constants table; one defined by others too.
    std::function<std::optional<std::int64_t>(std::string_view)> constant;
    int depth = 0;
    constant = [&](std::string_view name) -> std::optional<std::int64_t> {
        const CategoryTable& constants = tables[Category::Constants];
        for (int i = 1; i <= constants.count(); ++i) {
            const strct& e = constants.entry(i);
            // The depth bound ends circular definitions such as A equ B with B equ A, which would
            // otherwise recurse without end.
            if (e.Name != name || depth > 8)
                continue;
            // Must stay a named local: value is a view into it.
            const std::string text = lineText(e.Line);
            const std::string_view value = ConstantDefinition(text, name);
            if (value.empty())
                return std::nullopt;
            ++depth;
            const std::optional<std::int64_t> result = EvaluateInteger(value, gas, constant);
            --depth;
            return result;
        }
        return std::nullopt;
    };
    std::vector<std::pair<std::string, DataShape>> labels;
    const CategoryTable& variables = tables[Category::Variables];
    for (int i = 1; i <= variables.count(); ++i) {
        const strct& e = variables.entry(i);
        if (e.Depth != 0)
            continue;
        const std::string line = lineText(e.Line);
        // A variable whose Kind is not a known data directive is left out.
        if (const std::optional<DataShape> shape = ShapeOfDeclaration(e.Kind, line, constant))
            labels.emplace_back(e.Name, *shape);
    }
    return labels;
}

} // namespace vt

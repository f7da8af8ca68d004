#include "options/OptionsApply.h"

namespace vt {

void ApplyOptions(OptionsApplyHost& host, const OptionsChoices& choices)
{
    host.applyEnvironment(choices.environment);
    const CompilationChoices& compilation = choices.compilation;
    host.takeMessageOptions(compilation.deleteLogs, compilation.filter, compilation.keywords);
    // The keyword list, then the filter flag; the Edit page's selection mode goes between them.
    host.storeKeywordsAndFilter();
    host.storeSchemes();
    host.refreshSchemeSelector();
    if (choices.currentScheme)
        host.selectScheme(*choices.currentScheme);
    host.takeHideWindow(compilation.hideWindow);
    // Saved, then loaded again: this is how the stored settings reach the window.
    if (host.saveSettings())
        host.loadSettings();
}

} // namespace vt

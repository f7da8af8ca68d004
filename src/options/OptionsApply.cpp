/*
 * Carries out the choices of the options dialog as a fixed series of calls on the host, each
 * wrapped so that a failure does not hold up the ones after it. Registry failures are reported to
 * the host at once and other exceptions are collected for the caller, so an empty result does not
 * prove that everything was stored. Optional choices that are absent skip their steps.
 */
#include "options/OptionsApply.h"

#include "platform/Registry.h"

#include <exception>
#include <functional>

namespace vt {

std::vector<std::string> ApplyOptions(OptionsApplyHost& host, const OptionsChoices& choices)
{
    std::vector<std::string> failures;
    // One step: a failure is noted and the next step runs.
    auto step = [&failures, &host](const std::function<void()>& work) {
        // Something thrown that is not derived from std::exception, and is not a RegistryError,
        // passes through and ends the series.
        try {
            work();
            return true;
        } catch (const RegistryError& e) {
            host.storeFailed(e.what());
            return false;
        } catch (const std::exception& e) {
            failures.emplace_back(e.what());
            return false;
        }
    };
    const CompilationChoices& compilation = choices.compilation;
    const EditChoices* edit = choices.edit ? &*choices.edit : nullptr;

    step([&] { host.applyEnvironment(choices.environment); });
    step([&] { host.storeTools(); });
    if (choices.hgl.schemes)
        step([&] { host.commitSchemes(choices.hgl); });
    step([&] { host.takeMessageOptions(compilation.deleteLogs, compilation.filter, compilation.keywords); });
    if (edit)
        step([&] { host.setSelectionColours(edit->selectionBackground, edit->selectionForeground); });
    step([&] { host.storeKeywords(); });
    if (edit)
        step([&] { host.storeSelectionMode(edit->selectionMode); });
    step([&] { host.storeFilter(); });
    if (edit && edit->ansiFont)
        step([&] { host.takeFont(InputEncoding::Ansi, *edit->ansiFont); });
    if (edit && edit->asciiFont)
        step([&] { host.takeFont(InputEncoding::Ascii, *edit->asciiFont); });
    step([&] { host.storeSchemes(); });
    step([&] { host.refreshSchemeSelector(); });
    if (choices.currentScheme)
        step([&] { host.selectScheme(*choices.currentScheme); });
    step([&] { host.takeHideWindow(compilation.hideWindow); });
    // Saved, then loaded again: this is how the stored settings reach the window. A save
    // that failed loads nothing, so the old stored values do not come back over OK's.
    bool saved = false;
    // saved stays false when saveSettings throws as well as when it returns false, so both cases
    // skip the load.
    step([&] { saved = host.saveSettings(); });
    if (saved)
        step([&] { host.loadSettings(); });
    if (edit) {
        // These follow the reload, so loadSettings cannot replace what they set. Applying and
        // storing are separate steps: when storing fails, the window still has the new tabs and
        // edge.
        step([&] { host.setTabsAndEdge(edit->tabWidth, edit->edgeColumn, edit->edgeColour); });
        step([&] { host.storeTabsAndEdge(edit->tabWidth, edit->edgeColumn, edit->edgeColour); });
        step([&] { host.takeLineEnds(edit->keepLineEnds, edit->newFilesCrLf); });
        step([&] { host.takeCheckOptions(edit->checkWhileTyping, edit->checkPauseMs); });
        step([&] { host.takeCompletion(edit->completion); });
    }
    return failures;
}

} // namespace vt

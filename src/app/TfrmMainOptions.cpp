#include "app/TfrmMain.h"
#include "options/OptionsApply.h"
#include "options/TfrmOptions.h"
#include "settings/SettingsSteps.h"
#include "toolchain/CompilerSchemes.h"
#include "toolchain/QtBuildCommands.h"

// The Options dialog opened from the main window, and OK's steps on the window's own state.

namespace vt {

void TfrmMain::openOptions(OptionsPage::Position page)
{
    OptionsInput input{build_->schemes(),
                       model_.logFilter.keywords,
                       model_.logFilter.enabled,
                       model_.buildOptions.deleteLogs,
                       model_.buildOptions.hideWindow,
                       page,
                       dialogServices(),
                       {},
                       programFolder_ + "presets/",
                       {}};
    if (association_) {
        AssociationContext context{store_, *association_, prompter_, model_.texts, notices_};
        input.environment = ReadEnvironmentChoices(context);
    }
    TfrmOptions dialog(std::move(input), this);
    optionsDialogActive_ = true;
    if (dialog.exec() == QDialog::Accepted) {
        // OK's steps, each on the program's own state.
        struct Host : OptionsApplyHost {
            TfrmMain& w;
            explicit Host(TfrmMain& window) : w(window) {}
            void applyEnvironment(const EnvironmentChoices& choices) override
            {
                if (!w.association_)
                    return;
                AssociationContext context{w.store_, *w.association_, w.prompter_, w.model_.texts, w.notices_};
                ApplyEnvironmentChoices(context, choices);
            }
            void takeMessageOptions(bool deleteLogs, bool filter, const std::vector<std::string>& keywords) override
            {
                w.model_.buildOptions.deleteLogs = deleteLogs;
                w.model_.logFilter.enabled = filter;
                w.model_.logFilter.keywords = keywords;
            }
            void storeKeywordsAndFilter() override { StoreKeywordsAndFilter(w.store_, w.model_.logFilter); }
            // Schemes that were never loaded are not stored over the ones in the store.
            void storeSchemes() override
            {
                if (w.loaded_.slotsLoaded)
                    vt::SaveSlots(w.registry_, w.build_->schemes());
            }
            void refreshSchemeSelector() override { w.UpdateSlotsList(); }
            void selectScheme(int position) override
            {
                w.build_->select(position);
                w.storeCurrentCompiler();
            }
            void takeHideWindow(int hideWindow) override { w.model_.buildOptions.hideWindow = hideWindow; }
            bool saveSettings() override
            {
                return w.loaded_.settingsLoaded && SaveSetting(w.store_, w.settingsPorts(), w.model_, w.notices_);
            }
            void loadSettings() override { ReportLoad(LoadSetting(w.store_, w.settingsPorts(), w.model_), w.notices_); }
        };
        runCommand([this, &dialog] {
            Host host(*this);
            ApplyOptions(host, dialog.choices());
        });
    }
    optionsDialogActive_ = false;
}

} // namespace vt

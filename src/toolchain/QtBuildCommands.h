#pragma once
// The build commands of the main window: the compiler-scheme selector cbCurrentScheme on the
// toolbar, the rule that enables Run, Build and Debug, and the commands themselves.

#include "toolchain/BuildSequence.h"
#include "toolchain/CompilerSchemes.h"
#include "platform/Registry.h"
#include "settings/SettingsPorts.h"

#include <QObject>

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QWidget;

namespace vt {

class QtBuildCommands : public QObject, public SchemeSettingsPort {
public:
    explicit QtBuildCommands(QWidget* owner);

    QComboBox* selector() const { return selector_; }
    SlotTable& schemes() { return slots_; }
    const SlotTable& schemes() const { return slots_; }
    // The menu items and buttons the command rule enables together.
    void setCommands(std::vector<QAction*> commands) { commands_ = std::move(commands); }

    // The current compiler scheme, or null.
    const TSlots* currentScheme() const;
    // Called after every application of the command rule, which follows each way the current
    // scheme can change (a pick in the selector, loading, the list refilled, a selection made
    // in code): for what depends on the scheme, such as the object tree's dialect.
    std::function<void()> currentSchemeMayHaveChanged;
    int currentSchemeIndex() const override;
    // The schemes from the store, then the selector shows the stored current one.
    void LoadSlots(const Registry& registry);
    // The selector lists the schemes again and keeps its choice where it still exists.
    void UpdateSlotsList();
    void applyCommandRule();
    // The selector picks the scheme at position (none when it is not one).
    void select(int position);

    // Build, Run, Debug with the current scheme, and Reset, through the build sequence.
    void setBuilder(Builder& builder) { builder_ = &builder; }
    void Build() { builder_->Build(currentScheme()); }
    void Run() { builder_->Run(currentScheme()); }
    void Debug() { builder_->Debug(currentScheme()); }
    bool BuildForDebugging(std::string& program, std::string& folder, std::string& debugger)
    {
        return builder_->BuildForDebugging(currentScheme(), program, folder, debugger);
    }
    bool BuildForRunning(std::vector<std::string>& command, std::string& folder)
    {
        return builder_->BuildForRunning(currentScheme(), command, folder);
    }
    void Reset() { builder_->Reset(); }
    void Stop() { builder_->Stop(); }

private:
    Builder* builder_ = nullptr;
    QComboBox* selector_ = nullptr;
    SlotTable slots_;
    std::vector<QAction*> commands_;
};

} // namespace vt

#pragma once
// Questions and messages the logic puts to the user. The windows implement it with message
// boxes and file dialogs; tests script the answers.

#include <optional>
#include <string>

namespace vt {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };
// Which window a message box belongs to: the application (taskbar) window or the main window.
enum class MsgOwner { Application, MainWindow };

class Prompter {
public:
    virtual ~Prompter() = default;

    virtual MsgAnswer message(const std::string& text, const std::string& caption, MsgIcon icon,
                              MsgButtons buttons, MsgOwner owner = MsgOwner::MainWindow) = 0;

    // File dialogs; the chosen file name, or nothing when the user cancelled. filter lists
    // description and pattern alternately, separated by '|':
    // "Assembler source (*.asm)|*.asm|All Files (*.*)|*.*". A save dialog neither adds an
    // extension nor asks about overwriting: the caller does both. It starts in initialFolder
    // with initialName (may be empty) in its name field.
    virtual std::optional<std::string> saveFileName(const std::string& title, const std::string& filter,
                                                    const std::string& initialFolder,
                                                    const std::string& initialName) = 0;
    // An open dialog takes a typed name that names no file as the name with defaultExtension
    // (".asm") added, when that file exists.
    virtual std::optional<std::string> openFileName(const std::string& title, const std::string& filter,
                                                    const std::string& initialFolder,
                                                    const std::string& defaultExtension) = 0;

    // The two pickers of the properties dialogs, owned by the dialog that asks. A program: the
    // dialog lists folders and the files that may be run, under filter (its caption, as
    // "Programs (*)"), and starts at `current` (a program's path, or empty); the file picked,
    // or nothing when the user cancelled. A folder: titled `title`, starting at `current`; the
    // folder picked, or nothing.
    virtual std::optional<std::string> programFileName(const std::string& filter, const std::string& current) = 0;
    virtual std::optional<std::string> folderName(const std::string& title, const std::string& current) = 0;
};

} // namespace vt

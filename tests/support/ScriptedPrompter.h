/*
 * Plays the user's part in tests: a test fills the answer queues, the code under test asks through
 * the Prompter interface, and the test then reads what was recorded. Each call notes its request
 * first and then takes the front of the queue for its kind, so answers must be queued in the order
 * the questions come. An empty queue throws std::logic_error, while a message with only an OK
 * button needs no entry.
 */
#pragma once
// A prompter that answers from a script and records what was asked.

#include "platform/Prompter.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vt::test {

struct AskedMessage {
    std::string text;
    std::string caption;
    MsgIcon icon;
    MsgButtons buttons;
    MsgOwner owner;
};

// A program or folder picker that was opened: its filter or title, and where it started.
struct AskedPicker {
    enum class Kind { Program, Folder } kind;
    std::string caption;
    std::string current;
    bool operator==(const AskedPicker&) const = default;
};

class ScriptedPrompter : public Prompter {
public:
    std::deque<MsgAnswer> answers;
    // An empty optional is an entry like the others and is handed back as it stands; only a queue
    // with no entries throws.
    std::deque<std::optional<std::string>> saveNames;
    std::deque<std::optional<std::string>> openNames;
    int openDialogs = 0;
    std::string lastOpenFolder;
    std::vector<AskedMessage> asked;
    int saveDialogs = 0;
    std::string lastSaveFolder;
    std::string lastSaveName;
    // The answers of the program and folder pickers, and the pickers opened.
    std::deque<std::optional<std::string>> programNames;
    std::deque<std::optional<std::string>> folderNames;
    std::vector<AskedPicker> pickers;
    // Runs while a question is open, as events that arrive during a modal box do.
    std::function<void()> whileAsking;

    MsgAnswer message(const std::string& text, const std::string& caption, MsgIcon icon, MsgButtons buttons,
                      MsgOwner owner) override
    {
        asked.push_back({text, caption, icon, buttons, owner});
        // The hook runs for OK boxes too, before an answer is taken. A message it raises comes
        // back through here, so it must not ask unconditionally, and it takes the earlier entry:
        // of two queued answers the inner question gets the first, the outer one the second.
        if (whileAsking)
            whileAsking();
        if (buttons == MsgButtons::Ok)
            return MsgAnswer::Ok;
        if (answers.empty())
            throw std::logic_error("unexpected question: " + text);
        const MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }

    std::optional<std::string> saveFileName(const std::string&, const std::string&, const std::string& folder,
                                            const std::string& initialName) override
    {
        ++saveDialogs;
        lastSaveFolder = folder;
        lastSaveName = initialName;
        if (saveNames.empty())
            throw std::logic_error("unexpected save dialog");
        auto name = saveNames.front();
        saveNames.pop_front();
        return name;
    }

    std::optional<std::string> openFileName(const std::string&, const std::string&, const std::string& folder,
                                            const std::string&) override
    {
        ++openDialogs;
        lastOpenFolder = folder;
        if (openNames.empty())
            throw std::logic_error("unexpected open dialog");
        auto name = openNames.front();
        openNames.pop_front();
        return name;
    }

    std::optional<std::string> programFileName(const std::string& filter, const std::string& current) override
    {
        return pick({AskedPicker::Kind::Program, filter, current}, programNames);
    }

    std::optional<std::string> folderName(const std::string& title, const std::string& current) override
    {
        return pick({AskedPicker::Kind::Folder, title, current}, folderNames);
    }

private:
    // Both pickers log to the one pickers list, which keeps their order across kinds, but draw
    // from separate queues; answers here is the caller's queue and hides the member of that name.
    std::optional<std::string> pick(AskedPicker asked, std::deque<std::optional<std::string>>& answers)
    {
        pickers.push_back(std::move(asked));
        if (answers.empty())
            throw std::logic_error("unexpected picker");
        auto name = answers.front();
        answers.pop_front();
        return name;
    }
};

} // namespace vt::test

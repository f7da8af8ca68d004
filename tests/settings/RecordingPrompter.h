#pragma once
// A prompter that answers every message with Ok and keeps what it was shown.

#include "platform/Prompter.h"

#include <vector>

namespace vt::test {

class RecordingPrompter : public Prompter {
public:
    struct Shown {
        std::string text;
        std::string caption;
        MsgIcon icon;
        MsgButtons buttons;
    };
    std::vector<Shown> shown;

    MsgAnswer message(const std::string& text, const std::string& caption, MsgIcon icon, MsgButtons buttons,
                      MsgOwner) override
    {
        shown.push_back({text, caption, icon, buttons});
        return MsgAnswer::Ok;
    }
    std::optional<std::string> saveFileName(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

} // namespace vt::test

#pragma once
// TerminalProgram for POSIX systems: posix_spawn into a new session, the terminal opened in
// the child so that it becomes the session's controlling terminal, and a pid descriptor that
// becomes readable at the program's end.

#include "platform/FileDescriptor.h"
#include "platform/PosixPipedChild.h"
#include "platform/TerminalProgram.h"

#include <memory>
#include <sys/types.h>

namespace vt {

class PosixTerminalProgram : public TerminalProgram {
public:
    ~PosixTerminalProgram() override;
    bool start(const std::vector<std::string>& argv, const std::string& folder, std::string& error) override;
    bool running() const override { return pid_ > 0; }
    int outputFd() const override { return terminal_ ? terminal_->fd() : -1; }
    int endFd() const override { return pidfd_.get(); }
    void readAvailable(std::string& into, std::size_t atMost) override;
    void write(std::string_view text) override;
    std::optional<ProgramEnd> ended() override;
    std::optional<ProgramEnd> stop() override;
    void closeTerminal() override { terminal_.reset(); }

private:
    std::unique_ptr<PosixPseudoTerminal> terminal_;
    pid_t pid_ = -1;
    FileDescriptor pidfd_;
};

} // namespace vt

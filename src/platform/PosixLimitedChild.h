#pragma once
// LimitedChild for POSIX systems: fork, then in the child the process group, the pipes, the
// folder, the signals back to their defaults and setrlimit (RLIMIT_AS, RLIMIT_FSIZE,
// RLIMIT_CPU, and no core file), then execve.

#include "platform/FileDescriptor.h"
#include "platform/LimitedChild.h"

#include <sys/types.h>

namespace vt {

class PosixLimitedChild : public LimitedChild {
public:
    PosixLimitedChild() = default;
    PosixLimitedChild(const PosixLimitedChild&) = delete;
    PosixLimitedChild& operator=(const PosixLimitedChild&) = delete;
    ~PosixLimitedChild() override { kill(); }

    bool start(const LimitedRun& run, std::string& error) override;
    int outputFd() const override { return output_.get(); }
    bool readAvailable(std::string& into, std::size_t atMost) override;
    std::optional<ChildEnd> ended() override;
    void kill() override;

private:
    void reap(int& status);

    pid_t pid_ = -1;
    FileDescriptor output_;
};

} // namespace vt

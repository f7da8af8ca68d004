#pragma once
// PipedChild and PseudoTerminal for POSIX systems.

#include "platform/FileDescriptor.h"
#include "platform/PipedChild.h"

#include <sys/types.h>

namespace vt {

class PosixPipedChild : public PipedChild {
public:
    ~PosixPipedChild() override { stop(); }
    bool start(const std::vector<std::string>& argv, const std::string& folder, std::string& error) override;
    int outputFd() const override { return output_.get(); }
    bool readAvailable(std::string& into) override;
    bool write(std::string_view text) override;
    void stop() override;

private:
    pid_t pid_ = -1;
    FileDescriptor input_;
    FileDescriptor output_;
};

class PosixPseudoTerminal : public PseudoTerminal {
public:
    bool open(std::string& error) override;
    std::string deviceName() const override { return name_; }
    int fd() const override { return master_.get(); }
    void readAvailable(std::string& into, std::size_t atMost) override;
    void write(std::string_view text) override;

private:
    FileDescriptor master_;
    // Kept open so that the master does not report an error between the program's runs.
    FileDescriptor slave_;
    std::string name_;
};

} // namespace vt

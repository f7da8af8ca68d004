#pragma once
// One background check of the editor's text at a time: the copy written into the private
// folder, the scheme's assembler started on it under limits (LimitedChild), its output read
// as it comes, and the result when it ends. Nothing here waits: the owner watches outputFd()
// and calls advance() when it is readable (and now and then once the output has ended), and
// timeOut() at the time limit.
//
//   idle --start()--> running --advance() true / timeOut()--> idle with a result
//                        \--cancel()--> idle, no result

#include "platform/LimitedChild.h"
#include "toolchain/CheckResult.h"
#include "toolchain/CompilerSchemes.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace vt {

class PrivateFolder;
struct MessageTexts;

// What a check is of.
struct CheckSource {
    const TSlots* scheme = nullptr;  // the current compiler scheme, or none
    std::string documentFile;        // the document's full path; untitled: App.asm in the program folder
    std::string programFolder;       // with its trailing '/'
    int lineCount = 1;
};

class BackgroundCheck {
public:
    static constexpr int kTimeLimitMs = 2000;
    static constexpr std::size_t kOutputLimit = std::size_t(1) << 20;
    // What the assembler may take: a source can make it read any file (%include "/dev/zero").
    static constexpr ChildLimits kLimits{std::uint64_t(512) << 20, std::uint64_t(256) << 20, 3};

    // child runs the assembler, folder holds the copy and whatever the assembler writes; both
    // must outlive this object. timeLimitMs is when the owner calls timeOut().
    BackgroundCheck(LimitedChild& child, PrivateFolder& folder, const MessageTexts& texts,
                    int timeLimitMs = kTimeLimitMs);
    ~BackgroundCheck();

    // Starts checking the text that writeCopy writes to the path it is given (throwing when it
    // cannot). A check that still runs is cancelled first. False when nothing runs: result()
    // tells why (Off: no scheme, or its assembler is none the check runs; Failed).
    bool start(const CheckSource& source, const std::function<void(const std::string& path)>& writeCopy);
    bool running() const { return running_; }
    // The assembler's output to watch; -1 once it is read to its end (or nothing runs).
    int outputFd() const;
    // Reads what has come and looks whether the assembler has ended: true once the check is
    // over, with its result.
    bool advance();
    // The time limit has come: the assembler is killed with what it started (TimedOut).
    void timeOut();
    // Stops a running check; the last result stays.
    void cancel();
    const CheckResult& result() const { return result_; }
    int timeLimitMs() const { return timeLimitMs_; }

private:
    void finish(CheckResult result);

    LimitedChild& child_;
    PrivateFolder& folder_;
    const MessageTexts& texts_;
    int timeLimitMs_;
    bool running_ = false;
    std::string output_;
    std::string copy_;
    std::string documentFolder_;
    int lineCount_ = 1;
    std::chrono::steady_clock::time_point started_;
    std::optional<ChildEnd> end_;
    CheckResult result_;
};

} // namespace vt

#include "toolchain/BackgroundCheck.h"

#include "localisation/MessageTexts.h"
#include "platform/PrivateFolder.h"
#include "toolchain/CheckCommand.h"
#include "toolchain/Macros.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <unistd.h>

namespace vt {

namespace {

std::string currentFolder()
{
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

} // namespace

BackgroundCheck::BackgroundCheck(LimitedChild& child, PrivateFolder& folder, const MessageTexts& texts, int timeLimitMs)
    : child_(child), folder_(folder), texts_(texts), timeLimitMs_(timeLimitMs)
{
}

BackgroundCheck::~BackgroundCheck() { cancel(); }

bool BackgroundCheck::start(const CheckSource& source, const std::function<void(const std::string&)>& writeCopy)
{
    cancel();
    const char* include = std::getenv("INCLUDE");
    const std::optional<CheckCommand> command =
        source.scheme ? MakeCheckCommand({*source.scheme, source.documentFile, source.programFolder, currentFolder(),
                                          folder_.path(), include ? std::optional<std::string>(include) : std::nullopt})
                      : std::nullopt;
    if (!command) {
        result_ = {};
        return false;
    }

    started_ = std::chrono::steady_clock::now();
    // Nothing of an earlier check may stand beside the copy.
    folder_.clear();
    try {
        writeCopy(command->copy);
    } catch (const std::exception& e) {
        CheckResult failed;
        failed.outcome = CheckOutcome::Failed;
        failed.detail = WithFirst(texts_.checkCannotCopy, e.what());
        finish(std::move(failed));
        return false;
    }

    LimitedRun run{command->direct, command->folder, command->environment, kLimits};
    std::string error;
    bool started = !run.argv.empty() && child_.start(run, error);
    if (!started) {
        // As the build does: what cannot start directly goes through the shell.
        run.argv = command->shell;
        run.environment.insert(run.environment.end(), command->shellValues.begin(), command->shellValues.end());
        started = child_.start(run, error);
    }
    if (!started) {
        CheckResult failed;
        failed.outcome = CheckOutcome::Failed;
        failed.detail = WithFirst(texts_.checkCannotStart, error);
        finish(std::move(failed));
        return false;
    }
    running_ = true;
    output_.clear();
    end_.reset();
    copy_ = command->copy;
    documentFolder_ = FolderPart(source.documentFile);
    lineCount_ = source.lineCount;
    return true;
}

int BackgroundCheck::outputFd() const { return running_ ? child_.outputFd() : -1; }

bool BackgroundCheck::advance()
{
    if (!running_)
        return true;
    if (child_.outputFd() >= 0) {
        child_.readAvailable(output_, kOutputLimit + 1 - output_.size());
        if (output_.size() > kOutputLimit) {
            child_.kill();
            CheckResult stopped;
            stopped.outcome = CheckOutcome::TooMuchOutput;
            finish(std::move(stopped));
            return true;
        }
    }
    // Once the assembler has ended, what it left running is killed, so its output ends too.
    if (!end_)
        end_ = child_.ended();
    if (!end_ || child_.outputFd() >= 0)
        return false;
    CheckResult result;
    if (end_->signalled) {
        result.outcome = CheckOutcome::OverLimits;
        result.detail = ::strsignal(end_->code);
    } else {
        result = ReadCheckOutput(output_, copy_, folder_.path(), documentFolder_, lineCount_);
        JudgeExit(result, end_->code, texts_);
    }
    finish(std::move(result));
    return true;
}

void BackgroundCheck::timeOut()
{
    if (!running_)
        return;
    child_.kill();
    CheckResult stopped;
    stopped.outcome = CheckOutcome::TimedOut;
    finish(std::move(stopped));
}

void BackgroundCheck::cancel()
{
    if (!running_)
        return;
    child_.kill();
    running_ = false;
    folder_.clear();
}

void BackgroundCheck::finish(CheckResult result)
{
    result.elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_).count();
    running_ = false;
    output_.clear();
    // The copy and the assembler's output are thrown away.
    folder_.clear();
    result_ = std::move(result);
}

} // namespace vt

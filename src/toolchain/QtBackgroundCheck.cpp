/*
 * Drives the checks from the event loop. An edit restarts pause_, whose timeout calls startCheck;
 * that starts the engine, arms deadline_ and watches the output. The notifier and reap_ both lead
 * to advance, which repeats until the engine is done, while deadline_ cuts it short. Both ends go
 * through finish, which reports the result, whereas cancel ends a check without calling the hooks.
 * During a hold nothing starts, and due_ remembers that a check is owed.
 */
#include "toolchain/QtBackgroundCheck.h"

#include "localisation/MessageTexts.h"
#include "platform/PrivateFolder.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <system_error>
#include <utility>

namespace vt {

namespace {

QTimer* singleShot(QObject* parent)
{
    auto* timer = new QTimer(parent);
    timer->setSingleShot(true);
    return timer;
}

const CheckResult& noResult()
{
    // Static, because result() returns a reference and needs an object to refer to before the
    // engine exists.
    static const CheckResult none;
    return none;
}

} // namespace

QtBackgroundCheck::QtBackgroundCheck(Hooks hooks, std::unique_ptr<LimitedChild> child, const MessageTexts& texts,
                                     QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)), child_(std::move(child)), texts_(texts)
{
    pause_ = singleShot(this);
    connect(pause_, &QTimer::timeout, this, &QtBackgroundCheck::startCheck);
    deadline_ = singleShot(this);
    // A coarse timer may fire a little early; the limit is a limit.
    deadline_->setTimerType(Qt::PreciseTimer);
    connect(deadline_, &QTimer::timeout, this, [this] {
        // The engine has to record the timeout first, since finish reports whatever result() then
        // holds. check_ is set here, as the deadline is started only after engine() has succeeded.
        check_->timeOut();
        finish();
    });
    // An assembler that has closed its output is looked at again until it has ended.
    reap_ = singleShot(this);
    reap_->setInterval(5);
    connect(reap_, &QTimer::timeout, this, &QtBackgroundCheck::advance);
}

QtBackgroundCheck::~QtBackgroundCheck()
{
    cancel();
    // The engine before the folder and the child it uses.
    check_.reset();
}

BackgroundCheck* QtBackgroundCheck::engine()
{
    if (!check_) {
        try {
            folder_ = std::make_unique<PrivateFolder>("veltrano-check-");
        } catch (const std::system_error&) {
            // check_ stays null, so the next check tries to make the folder again.
            return nullptr;
        }
        check_ = std::make_unique<BackgroundCheck>(*child_, *folder_, texts_);
    }
    return check_.get();
}

void QtBackgroundCheck::configure(bool enabled, int pauseMs)
{
    // Stored even when the switch does not change. A pause already running keeps its length; the
    // new value counts from the next start.
    pauseMs_ = std::max(pauseMs, 0);
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled) {
        // Checks the text as it stands, without waiting for an edit. During a hold this only sets
        // due_.
        textChanged();
        return;
    }
    cancel();
    pause_->stop();
    due_ = false;
    // The marks and the counts of the last check go with the checks.
    hooks_.showStatus({});
    if (hooks_.showResult)
        hooks_.showResult(CheckResult{});
}

int QtBackgroundCheck::nextPauseMs() const { return CheckPause(pauseMs_, lastMs_); }

bool QtBackgroundCheck::running() const { return check_ && check_->running(); }

bool QtBackgroundCheck::pending() const { return pause_->isActive() || running(); }

const CheckResult& QtBackgroundCheck::result() const { return check_ ? check_->result() : noResult(); }

void QtBackgroundCheck::textChanged()
{
    if (holds_ > 0) {
        due_ = true;
        return;
    }
    // The check of an older text is of no use any more.
    cancel();
    if (enabled_)
        pause_->start(nextPauseMs());
}

void QtBackgroundCheck::hold(bool held)
{
    if (held) {
        // Holds nest: two calls with true need two with false before checks resume, and only the
        // first has anything to stop.
        if (holds_++ > 0)
            return;
        if (pending()) {
            due_ = true;
            pause_->stop();
            if (running()) {
                cancel();
                hooks_.showStatus(CheckStatusText(result(), texts_));
            }
        }
        return;
    }
    // A release without a hold is ignored, so the count cannot fall below zero.
    if (holds_ == 0 || --holds_ > 0)
        return;
    // The exchange clears due_ even with checks off, so a check owed from this hold cannot turn up
    // after a later one.
    if (std::exchange(due_, false) && enabled_)
        pause_->start(nextPauseMs());
}

void QtBackgroundCheck::startCheck()
{
    if (holds_ > 0 || !enabled_)
        return;
    BackgroundCheck* check = engine();
    if (!check)
        return;
    // When start declines, finish still passes the result on, so that marks of an earlier check
    // are replaced.
    if (!check->start(hooks_.source(), hooks_.writeCopy)) {
        finish();
        return;
    }
    hooks_.showStatus(texts_.checking);
    deadline_->start(check->timeLimitMs());
    watchOutput();
}

void QtBackgroundCheck::watchOutput()
{
    // Asked anew after each advance, because reading may have closed the output. The same
    // descriptor only has its notifier enabled again; a negative one means there is nothing left
    // to watch, and reap_ calls advance after 5 ms instead.
    const int fd = check_->outputFd();
    if (output_ && output_->socket() == fd) {
        output_->setEnabled(true);
        return;
    }
    delete output_;
    output_ = nullptr;
    if (fd < 0) {
        reap_->start();
        return;
    }
    output_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(output_, &QSocketNotifier::activated, this, &QtBackgroundCheck::advance);
}

void QtBackgroundCheck::advance()
{
    if (!running())
        return;
    // Not watched while it is read: the read may close it.
    if (output_)
        output_->setEnabled(false);
    if (check_->advance())
        finish();
    else
        watchOutput();
}

void QtBackgroundCheck::stopWatching()
{
    deadline_->stop();
    reap_->stop();
    delete output_;
    output_ = nullptr;
}

void QtBackgroundCheck::finish()
{
    stopWatching();
    const CheckResult& r = result();
    // nextPauseMs feeds this time to CheckPause, so a finished check sets the pause before the
    // next one.
    lastMs_ = r.elapsedMs;
    hooks_.showStatus(CheckStatusText(r, texts_));
    if (hooks_.showResult)
        hooks_.showResult(r);
}

void QtBackgroundCheck::cancel()
{
    stopWatching();
    if (check_)
        check_->cancel();
}

} // namespace vt

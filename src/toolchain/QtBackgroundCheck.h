#pragma once
// The checks while typing in the window: after a pause in the edits, the editor's text is
// checked by the current scheme's assembler (BackgroundCheck) while the window goes on; the
// assembler's output is read when it comes (a socket notifier), a check is stopped at its time
// limit, and a newer text cancels an older check. At most one runs at a time. The window
// tells it of every edit (textChanged) and holds it while a build runs; it hears the status
// panel's text and every result, whose marks the editor can take as they are.

#include "platform/LimitedChild.h"
#include "toolchain/BackgroundCheck.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;
class QTimer;

namespace vt {

class PrivateFolder;

class QtBackgroundCheck : public QObject {
public:
    struct Hooks {
        // What the next check is of: the current scheme, the document, its line count.
        std::function<CheckSource()> source;
        // Writes the editor's text (rolled blocks expanded) to a path; throws when it cannot.
        std::function<void(const std::string& path)> writeCopy;
        // The status panel's text: "Checking...", the counts after a check, why it stopped;
        // empty when no check ran.
        std::function<void(const std::string& text)> showStatus;
        // Every check's result, Off included (checks switched off, no known assembler), so
        // that marks of an earlier check go; none: result() alone keeps it.
        std::function<void(const CheckResult& result)> showResult;
    };

    static constexpr int kDefaultPauseMs = 700;

    QtBackgroundCheck(Hooks hooks, std::unique_ptr<LimitedChild> child, const MessageTexts& texts,
                      QObject* parent = nullptr);
    ~QtBackgroundCheck() override;

    // The Edit page's setting: checks on or off, and the pause after the last edit. Turning
    // them off ends a running check and takes its result away.
    void configure(bool enabled, int pauseMs);
    bool enabled() const { return enabled_; }
    int pauseMs() const { return pauseMs_; }
    // The pause the next check waits for: longer after a long check.
    int nextPauseMs() const;

    // The text changed: a running check is cancelled, the next comes after the pause.
    void textChanged();
    // While a build runs (held true) no check runs: a running one is stopped first, and the
    // check that was due comes after the pause once the hold ends.
    void hold(bool held);
    bool running() const;
    // A check runs or waits for its pause.
    bool pending() const;
    // The last check's result.
    const CheckResult& result() const;
    // No edit came after the last result: it is of the text as it stands.
    bool resultCurrent() const { return !pending() && !due_; }

private:
    void startCheck();
    void advance();
    void watchOutput();
    // The deadline, the output's watch and the look after its end stop.
    void stopWatching();
    void finish();
    void cancel();
    BackgroundCheck* engine();

    Hooks hooks_;
    std::unique_ptr<LimitedChild> child_;
    const MessageTexts& texts_;
    // Made at the first check: without a temporary folder there are no checks.
    std::unique_ptr<PrivateFolder> folder_;
    std::unique_ptr<BackgroundCheck> check_;
    bool enabled_ = true;
    int pauseMs_ = kDefaultPauseMs;
    long long lastMs_ = 0;
    int holds_ = 0;
    bool due_ = false;  // a check was due when the hold began
    QTimer* pause_ = nullptr;
    QTimer* deadline_ = nullptr;
    QTimer* reap_ = nullptr;  // after the output ended, until the assembler has
    QSocketNotifier* output_ = nullptr;
};

} // namespace vt

// The checks while typing as the window drives them, with the real nasm: the pause, the
// result and its status texts, a newer text cancelling an older check, the time limit, the
// hold while a build runs, and switching the checks off.

#include "toolchain/QtBackgroundCheck.h"

#include "localisation/MessageTexts.h"
#include "platform/PosixLimitedChild.h"
#include "support/NasmScheme.h"
#include "support/TempFolder.h"
#include "toolchain/Presets.h"

#include <QtTest>

using namespace vt;

namespace {

// The nested repeats ask for 1000000 times 1000000 lines, far more than nasm can work through
// within the time limit, so a check of this text ends only by being stopped.
const std::string kEndless = "%rep 1000000\n%rep 1000000\nnop\n%endrep\n%endrep\n";

} // namespace

// Each test sets the text, calls textChanged() and lets the QTRY macros run the event loop, in
// which the pause, nasm and the hooks do their work. The hooks record into statuses and results.
class TestBackgroundCheck : public QObject {
    Q_OBJECT

    test::TempFolder docs;
    MessageTexts texts;
    TSlots scheme = ReadPreset(std::string(VELTRANO_SOURCE_DIR) + "/presets/nasm-x86-64.ini")->scheme;
    std::string text;
    QStringList statuses;
    std::vector<CheckResult> results;

    // The records are emptied first, so a test can count results from zero. The hooks capture this
    // object, so the check must not outlive it; each test holds it in a local pointer.
    std::unique_ptr<QtBackgroundCheck> make()
    {
        statuses.clear();
        results.clear();
        // The source hook passes a pointer to the scheme member, so a test may still change the
        // scheme after make().
        QtBackgroundCheck::Hooks hooks{
            [this] { return CheckSource{&scheme, docs / "src/prog.asm", docs / "program/", 10}; },
            [this](const std::string& path) { test::writeBytes(path, text); },
            [this](const std::string& status) { statuses << QString::fromStdString(status); },
            [this](const CheckResult& r) { results.push_back(r); }};
        auto check = std::make_unique<QtBackgroundCheck>(std::move(hooks), std::make_unique<PosixLimitedChild>(), texts);
        check->configure(true, 50);
        return check;
    }

private slots:
    // One object serves all the tests and one of them changes S_Asm, so the scheme is read afresh
    // before each.
    void init() { scheme = ReadPreset(std::string(VELTRANO_SOURCE_DIR) + "/presets/nasm-x86-64.ini")->scheme; }

    void afterThePauseTheTextIsCheckedWhileTheWindowGoesOn()
    {
        auto check = make();
        text = "nop\nmov eax, [\n";
        check->textChanged();
        // The event loop has not run since textChanged(), so the check can only be waiting.
        QVERIFY(check->pending());
        QVERIFY(!check->running());
        QTRY_COMPARE(results.size(), std::size_t(1));
        QCOMPARE(statuses, (QStringList{"Checking...", "1 error, 0 warnings"}));
        QCOMPARE(results[0].outcome, CheckOutcome::Done);
        QCOMPARE(results[0].marks.size(), std::size_t(1));
        QCOMPARE(results[0].marks[0].line, 2);
        QVERIFY(!check->pending());
        // The fix is checked after the next pause.
        text = "nop\nmov eax, 1\n";
        check->textChanged();
        QTRY_COMPARE(results.size(), std::size_t(2));
        QCOMPARE(statuses.last(), QString("0 errors, 0 warnings"));
        QVERIFY(results[1].marks.empty());
    }

    void aNewerTextCancelsTheOlderCheck()
    {
        auto check = make();
        text = kEndless;
        check->textChanged();
        // The older check must really be running here; otherwise the new text would replace a
        // waiting check and cancel nothing.
        QTRY_VERIFY(check->running());
        text = "mov eax, [\n";
        check->textChanged();
        QVERIFY(!check->running());
        QVERIFY(check->pending());
        // The single result belongs to the new text: a cancelled check delivers none.
        QTRY_COMPARE(results.size(), std::size_t(1));
        QCOMPARE(results[0].errors, 1);
        QVERIFY(!statuses.contains(QString::fromStdString(texts.checkTimedOut)));
    }

    void aCheckOverTheTimeLimitIsStoppedAndNotRepeatedUntilTheTextChanges()
    {
        auto check = make();
        text = kEndless;
        check->textChanged();
        // The wait has to be longer than the limit itself, since the result comes only after nasm
        // was stopped.
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), std::size_t(1), 2 * BackgroundCheck::kTimeLimitMs);
        QCOMPARE(results[0].outcome, CheckOutcome::TimedOut);
        QCOMPARE(statuses.last(), QString("Check stopped: it took longer than 2 s"));
        QVERIFY(!check->pending());
        // The next text waits longer after so long a check.
        QVERIFY(check->nextPauseMs() >= 2 * BackgroundCheck::kTimeLimitMs);
        check->textChanged();
        QVERIFY(check->pending());
    }

    void aBuildHoldsTheChecksAndTheDueOneComesAfterIt()
    {
        auto check = make();
        text = "mov eax, [\n";
        check->textChanged();
        // A finished check comes first, so that there are counts to show again when the hold stops
        // the next one.
        QTRY_COMPARE(results.size(), std::size_t(1));
        text = kEndless;
        check->textChanged();
        QTRY_VERIFY(check->running());
        check->hold(true);
        QVERIFY(!check->running());
        QVERIFY(!check->pending());
        // The panel shows the last check's counts again, not "Checking...".
        QCOMPARE(statuses.last(), QString("1 error, 0 warnings"));
        check->textChanged();
        // This is three times the pause of 50 ms, so a check that ignored the hold would have
        // become due by now.
        QTest::qWait(150);
        QVERIFY(!check->pending());
        check->hold(false);
        QVERIFY(check->pending());
        check->textChanged();  // the endless text is not waited for
    }

    void switchingTheChecksOffTakesTheirResultAway()
    {
        auto check = make();
        text = "mov eax, [\n";
        check->textChanged();
        QTRY_COMPARE(results.size(), std::size_t(1));
        check->configure(false, 50);
        // The result is there without running the event loop: configure() reports the switch-off
        // before it returns, and the empty marks replace those shown.
        QCOMPARE(results.size(), std::size_t(2));
        QCOMPARE(results[1].outcome, CheckOutcome::Off);
        QVERIFY(results[1].marks.empty());
        QCOMPARE(statuses.last(), QString());
        check->textChanged();
        QVERIFY(!check->pending());
        // On again: the text is checked at once after the pause.
        check->configure(true, 50);
        // Switching on makes the check due by itself, with no new textChanged().
        QVERIFY(check->pending());
        QTRY_COMPARE(results.size(), std::size_t(3));
        QCOMPARE(results[2].errors, 1);
    }

    void aSchemeWithoutAKnownAssemblerChecksNothing()
    {
        auto check = make();
        scheme.S_Asm = "/usr/bin/ld";
        text = "mov eax, [\n";
        check->textChanged();
        QTRY_COMPARE(results.size(), std::size_t(1));
        QCOMPARE(results[0].outcome, CheckOutcome::Off);
        // One empty status and no "Checking..." show that no check was started for a program that
        // is not a known assembler.
        QCOMPARE(statuses, QStringList{QString()});
    }
};

QTEST_MAIN(TestBackgroundCheck)
#include "tst_BackgroundCheck.moc"

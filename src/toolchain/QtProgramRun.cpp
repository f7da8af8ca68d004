#include "toolchain/QtProgramRun.h"

#include "platform/PosixTerminalProgram.h"
#include "ui/QtProgramPanel.h"

#include <QSocketNotifier>
#include <QTimer>

namespace vt {

namespace {

constexpr std::size_t kPortion = 64 * 1024;

} // namespace

QtProgramRun::QtProgramRun(QtProgramPanel& panel, QObject* parent)
    : QObject(parent), panel_(panel), program_(std::make_unique<PosixTerminalProgram>())
{
    poll_ = new QTimer(this);
    poll_->setInterval(50);
    connect(poll_, &QTimer::timeout, this, &QtProgramRun::checkEnd);
    connect(&panel_, &QtProgramPanel::inputLine, this, [this](const QByteArray& line) {
        if (running())
            program_->write(std::string_view(line.constData(), std::size_t(line.size())));
    });
}

QtProgramRun::~QtProgramRun()
{
    if (program_)
        program_->stop();
}

bool QtProgramRun::start(const std::vector<std::string>& command, const std::string& folder, std::string& error)
{
    if (running())
        stop();
    panel_.clear();
    if (!program_->start(command, folder, error))
        return false;
    clock_.start();
    output_ = new QSocketNotifier(program_->outputFd(), QSocketNotifier::Read, this);
    connect(output_, &QSocketNotifier::activated, this, [this] { readOutput(); });
    if (program_->endFd() >= 0) {
        end_ = new QSocketNotifier(program_->endFd(), QSocketNotifier::Read, this);
        connect(end_, &QSocketNotifier::activated, this, &QtProgramRun::checkEnd);
    } else {
        poll_->start();
    }
    return true;
}

bool QtProgramRun::readOutput()
{
    // A portion at a time: the notifier comes again while there is more, and keys, clicks and
    // the program's end get their turn in between.
    std::string text;
    program_->readAvailable(text, kPortion);
    if (text.empty())
        return false;
    panel_.appendOutput(text);
    return true;
}

void QtProgramRun::checkEnd()
{
    if (const std::optional<ProgramEnd> end = program_->ended())
        finish(*end);
}

void QtProgramRun::stop()
{
    if (const std::optional<ProgramEnd> end = program_->stop())
        finish(*end);
}

void QtProgramRun::finish(const ProgramEnd& end)
{
    const qint64 milliseconds = clock_.elapsed();
    poll_->stop();
    // Later: finish may run inside a notifier's own signal.
    const auto drop = [](QSocketNotifier*& n) {
        if (!n)
            return;
        n->setEnabled(false);
        n->deleteLater();
        n = nullptr;
    };
    drop(output_);
    drop(end_);
    // What it wrote before it went; a bounded number of portions, as something it started may
    // still write there.
    for (int portion = 0; portion < 16 && readOutput(); ++portion) {
    }
    program_->closeTerminal();
    emit ended(end.signalled, end.number, milliseconds);
}

} // namespace vt

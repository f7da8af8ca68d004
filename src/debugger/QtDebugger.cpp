#include "debugger/QtDebugger.h"

#include "platform/PosixPipedChild.h"

#include <QSocketNotifier>

namespace vt {

QtDebugger::QtDebugger(QObject* parent) : QObject(parent), session_(std::make_unique<DebugSession>()) {}

QtDebugger::~QtDebugger() { end(); }

bool QtDebugger::start(const std::string& gdb, const std::string& program, const std::string& folder,
                       const std::string& sourceName, const std::vector<int>& lines, std::string& error,
                       bool intelSyntax)
{
    end();
    // The same session object throughout: the panels' models keep a reference to it.
    *session_ = DebugSession(sourceName);
    session_->setIntelSyntax(intelSyntax);
    auto terminal = std::make_unique<PosixPseudoTerminal>();
    if (!terminal->open(error))
        return false;
    auto child = std::make_unique<PosixPipedChild>();
    // -nx: the user's ~/.gdbinit could change what the machine interface answers.
    if (!child->start({gdb, "--interpreter=mi3", "-q", "-nx"}, folder, error))
        return false;
    child_ = std::move(child);
    terminal_ = std::move(terminal);
    pending_.clear();
    gdbNotifier_ = new QSocketNotifier(child_->outputFd(), QSocketNotifier::Read, this);
    connect(gdbNotifier_, &QSocketNotifier::activated, this, &QtDebugger::readGdb);
    terminalNotifier_ = new QSocketNotifier(terminal_->fd(), QSocketNotifier::Read, this);
    connect(terminalNotifier_, &QSocketNotifier::activated, this, &QtDebugger::readTerminal);
    session_->start(program, lines, terminal_->deviceName());
    flush();
    return true;
}

void QtDebugger::end()
{
    if (!child_)
        return;
    // Later: end() may run inside a notifier's own signal.
    for (QSocketNotifier* n : {gdbNotifier_, terminalNotifier_}) {
        n->setEnabled(false);
        n->deleteLater();
    }
    gdbNotifier_ = nullptr;
    terminalNotifier_ = nullptr;
    session_->finish();
    flush();
    child_->stop();
    child_.reset();
    // What the program wrote before it went; a bounded number of portions, as something it
    // started may still write there.
    for (int portion = 0; portion < 16 && readTerminal(); ++portion) {
    }
    terminal_.reset();
    const unsigned what = session_->gdbEnded();
    if (what)
        emit changed(what);
}

void QtDebugger::flush()
{
    if (!child_)
        return;
    for (const std::string& command : session_->takeCommands())
        child_->write(command);
}

void QtDebugger::readGdb()
{
    if (!child_)
        return;
    std::string text;
    const bool open = child_->readAvailable(text);
    pending_ += text;
    unsigned what = 0;
    size_t start = 0;
    // Output may break anywhere: with "*sto" pending, the arrival of "pped\n^do" feeds "*stopped"
    // and keeps "^do" for the next read.
    for (size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1)
        what |= session_->feed(std::string_view(pending_).substr(start, end - start));
    pending_.erase(0, start);
    // Feeding the lines may have queued further commands.
    flush();
    if (!open) {
        // gdb has gone: what it left unfinished is shown, and the session is over.
        if (!pending_.empty())
            what |= session_->feed(std::exchange(pending_, {}));
        // A closed pipe stays readable, so the notifier would fire without end. The child is
        // stopped but kept, so active() holds until end() clears up.
        gdbNotifier_->setEnabled(false);
        what |= session_->gdbEnded();
        child_->stop();
    }
    // Emitted last, because a receiver may call end(), which releases the child and the notifiers.
    if (what)
        emit changed(what);
}

bool QtDebugger::readTerminal()
{
    if (!terminal_)
        return false;
    // A portion at a time: the notifier comes again while there is more, and keys, clicks,
    // gdb's answers and the end of the session get their turn in between.
    std::string text;
    terminal_->readAvailable(text, 64 * 1024);
    if (text.empty())
        return false;
    emit programOutput(QByteArray::fromStdString(text));
    return true;
}

void QtDebugger::sendInput(const QByteArray& text)
{
    if (terminal_)
        terminal_->write(std::string_view(text.constData(), std::size_t(text.size())));
}

} // namespace vt

// Veltrano: an editor and build shell for assembly-language programs.

#include "platform/AppCaption.h"
#include "app/ProgramArguments.h"
#include "app/QtDesktop.h"
#include "app/TfrmMain.h"
#include "platform/FileRegistry.h"
#include "platform/ProgramFolder.h"
#include "platform/XdgAssociation.h"
#include "platform/qt/QtPrompter.h"
#include "platform/qt/TerminationSignal.h"
#include "toolchain/BuildRecord.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The application, its title and its look. The command line is the program's own: Qt
    // gets only the program's name (its options come from its environment variables).
    vt::ProgramArguments commandLine(argc, argv);
    QApplication app(commandLine.qtArgc(), commandLine.qtArgv());
    QApplication::setApplicationName(vt::kAppCaption);
    vt::SetApplicationStyle();

    const std::vector<std::string>& arguments = commandLine.arguments();
    const std::string executable = QCoreApplication::applicationFilePath().toStdString();
    // The messages before the main window name folders and files: the prompter's boxes show
    // them as plain text.
    vt::QtPrompter prompter;
    const auto warn = [&prompter](const std::string& message) {
        prompter.message(message, vt::kAppCaption, vt::MsgIcon::Warning, vt::MsgButtons::Ok, vt::MsgOwner::Application);
    };
    std::string folder;
    try {
        folder = vt::ChooseProgramFolder(executable).folder;
    } catch (const std::exception& e) {
        // Without a per-user folder the program still runs from its own; what it cannot
        // write there is reported where it is written.
        warn(e.what());
        folder = executable.substr(0, executable.find_last_of('/') + 1);
    }

    vt::FileRegistry registry(vt::FileRegistry::defaultPath(), warn);
    // A build this program did not live to finish left its file aside: put it back.
    for (const std::string& message : vt::RecoverInterruptedBuilds(folder, vt::MessageTexts{}))
        warn(message);
    // The services of the desktop: lock keys, links, child processes, fonts.
    vt::QtDesktop desktop;

    // .asm files opened by the desktop, the freedesktop way.
    vt::XdgAssociation association(vt::XdgFolders::FromEnvironment(), executable);

    // The main window; its creation runs the start-up steps.
    vt::MainContext context = desktop.context(registry, prompter, folder, arguments);
    context.association = &association;
    vt::TfrmMain window(std::move(context));
    prompter.setMainWindow(&window);
    if (window.endRequested())
        return 0;

    vt::TerminationSignal termination;
    QObject::connect(&termination, &vt::TerminationSignal::terminationRequested, &window, &vt::TfrmMain::endSession);

    window.show();
    return app.exec();
}

// Qt's own options on the command line change nothing: the application made as the program
// makes it, from ProgramArguments, stays left-to-right with "-reverse" and keeps its style with
// "-style", and the program still has every word.

#include "app/ProgramArguments.h"

#include <QApplication>
#include <QStyle>
#include <QtTest>

using namespace vt;

class TestProgramArguments : public QObject {
    Q_OBJECT
public:
    explicit TestProgramArguments(const ProgramArguments& arguments) : arguments_(arguments) {}

private slots:
    void qtOptionsReachTheProgramNotQt()
    {
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QVERIFY(QApplication::style()->name().compare("windows", Qt::CaseInsensitive) != 0);
        QCOMPARE(arguments_.arguments(), (std::vector<std::string>{"-reverse", "-style", "windows"}));
    }

private:
    const ProgramArguments& arguments_;
};

int main(int argc, char** argv)
{
    std::string words[] = {argc > 0 ? argv[0] : "tst_ProgramArguments", "-reverse", "-style", "windows"};
    char* line[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), nullptr};
    ProgramArguments arguments(4, line);
    QApplication app(arguments.qtArgc(), arguments.qtArgv());
    TestProgramArguments test(arguments);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ProgramArguments.moc"

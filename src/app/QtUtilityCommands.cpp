#include "app/QtUtilityCommands.h"

#include "document/QtCodeEditor.h"
#include "utilities/TfrmCalc.h"
#include "utilities/TfrmChar.h"
#include "utilities/TfrmScanCode.h"

namespace vt {

void QtUtilityCommands::codeTable()
{
    // "Code" types as the editor does: characters its code page cannot hold are asked about.
    auto insert = [this](const QString& text) {
        const QString lost = editor_.unencodable(text);
        if (!lost.isEmpty() && !(editor_.confirmLossyInsert && editor_.confirmLossyInsert(lost)))
            return false;
        editor_.replaceSelection(text);
        return true;
    };
    TfrmChar(CharTableContext{store_, prompter_, editor_.codePage(), insert}, services_(), &window_).exec();
}

void QtUtilityCommands::numberSystems() { TfrmCalc(services_(), &window_).exec(); }

void QtUtilityCommands::scanCodes() { TfrmScanCode(services_(), &window_).exec(); }

} // namespace vt

#pragma once
// Values that live in the main window for the whole run and that the settings load step
// fills. Each group is kept by the object that acts on it.

#include "settings/BuildOptions.h"
#include "settings/LogFilter.h"
#include "base/InputEncoding.h"
#include "localisation/MessageTexts.h"

#include <string>

namespace vt {

struct AppModel {
    LogFilter logFilter;
    BuildOptions buildOptions;
    EncodingFonts encoding;
    std::string languageName = "English";
    std::string highlightScheme = "Default.hgl";  // file name in the Schemes folder
    std::string openFolder;                        // initial folder of the Open dialog
    MessageTexts texts;
};

} // namespace vt

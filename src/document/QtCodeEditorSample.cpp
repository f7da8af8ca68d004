#include "document/QtCodeEditor.h"
#include "document/QtCodeEditorSurface.h"

namespace vt {

void QtCodeEditor::showAsSample()
{
    surface_->setReadOnly(true);
    // The widths follow the text's line count; a sample's text does not change after this.
    updateLineNumberWidth();
    for (int margin = 0; margin < surface_->margins(); ++margin)
        surface_->setMarginWidth(margin, 0);
}

} // namespace vt

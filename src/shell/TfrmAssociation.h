#pragma once
// The prompt after start-up that offers to open .asm files with the program: a picture, the
// question, "Don't show this message next start", OK and Cancel. Every click on the check box
// is stored at once; OK sets the association, Cancel changes nothing.

#include "shell/unitReg.h"
#include "ui/TfrmDialog.h"

class QCheckBox;

namespace vt {

class TfrmAssociation : public TfrmDialog {
    Q_OBJECT

public:
    TfrmAssociation(AssociationContext& context, DialogServices services, QWidget* parent = nullptr);

    QCheckBox* dontAsk() const { return cbDontAsk_; }

private:
    AssociationContext& context_;
    QCheckBox* cbDontAsk_;
};

} // namespace vt

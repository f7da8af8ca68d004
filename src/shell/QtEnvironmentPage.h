#pragma once
// The "Enviroment" page of the Options dialog: group "File Types" with "Open .asm files with
// Veltrano" (the association is in place) and "Check file association on start" (the
// start-up prompt may appear). OK hands both to the association rules.

#include "ui/OptionsPage.h"

#include <QWidget>

class QCheckBox;

namespace vt {

class QtEnvironmentPage : public QWidget, public OptionsPage {
    Q_OBJECT

public:
    explicit QtEnvironmentPage(QWidget* parent = nullptr);

    QWidget& widget() override { return *this; }
    QString caption() const override { return tr("Enviroment"); }
    void load(const OptionsInput& input) override;
    void apply(OptionsChoices& choices) const override;

private:
    QCheckBox* cbAssociate_;
    QCheckBox* cbCheckAssociate_;
};

} // namespace vt

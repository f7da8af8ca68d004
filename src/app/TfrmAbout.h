#pragma once
// The About box: picture, version, maker, web and support links, rights notice, "OK".

#include "ui/TfrmDialog.h"

#include <functional>
#include <string>

class QLabel;

namespace vt {

class TfrmAbout : public TfrmDialog {
    Q_OBJECT

public:
    // openUrl hands a link to the desktop. The box has no help page of its own.
    TfrmAbout(const std::string& version, const std::string& webSite, const std::string& supportMail,
              std::function<void(const std::string&)> openUrl, DialogServices services, QWidget* parent = nullptr);

    QLabel* webLink() const { return web_; }
    QLabel* supportLink() const { return support_; }

private:
    QLabel* web_;
    QLabel* support_;
};

} // namespace vt

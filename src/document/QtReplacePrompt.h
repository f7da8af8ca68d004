#pragma once
// The question before each replacement with "Prompt on Replace": Yes, No, All, Cancel.

#include "document/Search.h"
#include "ui/TfrmDialog.h"

#include <QRect>

class QString;
class QWidget;

namespace vt {

// question is the full text ("Replace this occurrence of "ax"?"). Yes is the default button;
// Esc and the close box answer Cancel. The box stands clear of avoid (the occurrence, in
// global coordinates) when the screen has room for that.
ReplaceAnswer askReplaceOccurrence(const DialogServices& services, QWidget* parent, const QString& question,
                                   const QRect& avoid = {});

} // namespace vt

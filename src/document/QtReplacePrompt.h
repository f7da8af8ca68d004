#pragma once
// The question before each replacement with "Prompt on Replace": Yes, No, All, Cancel.

#include "document/Search.h"

class QString;
class QWidget;

namespace vt {

// question is the full text ("Replace this occurrence of "ax"?"); Esc answers Cancel.
ReplaceAnswer askReplaceOccurrence(QWidget* parent, const QString& question);

} // namespace vt

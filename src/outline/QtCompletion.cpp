/*
 * Ties the editor's typing and completion signals to one routine, which gets candidates for the
 * text at the caret and shows or closes the list. The editor is held by reference and must outlive
 * the signals' use of this object.
 */
#include "outline/QtCompletion.h"

#include "document/QtCodeEditor.h"

namespace vt {

QtCompletion::QtCompletion(QtCodeEditor& editor, std::function<const StructureTables&()> names,
                           std::function<Dialect()> dialect, QObject* parent)
    : QObject(parent), editor_(editor), names_(std::move(names)), dialect_(std::move(dialect))
{
    connect(&editor_, &QtCodeEditor::typed, this, [this] { offer(CompletionTrigger::Typed); });
    connect(&editor_, &QtCodeEditor::completionAsked, this, [this] { offer(CompletionTrigger::Asked); });
}

void QtCompletion::setEnabled(bool on)
{
    enabled_ = on;
    if (!on)
        editor_.closeCompletions();
}

void QtCompletion::offer(CompletionTrigger trigger)
{
    if (!enabled_)
        return;
    const CompletionOffer offer = OfferCompletions(editor_.lineToCaret(), editor_.byteAfterCaret(), names_(),
                                                   dialect_(), trigger);
    // Without a match the list is closed, so words from an earlier offer don't linger.
    if (offer.words.empty())
        editor_.closeCompletions();
    else
        editor_.showCompletions(int(offer.typedLength), offer.words);
}

} // namespace vt

#pragma once
// How a command of a menu, a key or a button runs: an error it does not catch ends it with an
// error box, and the program goes on.

#include "localisation/MessageTexts.h"
#include "platform/AppCaption.h"
#include "platform/Prompter.h"

#include <exception>
#include <new>

namespace vt {

template <class F> void RunCommand(Prompter& prompter, const MessageTexts& texts, F&& command)
{
    try {
        command();
    } catch (const std::bad_alloc&) {
        // The commands change the document only once what they need is in memory.
        prompter.message(texts.outOfMemory, kAppCaption, MsgIcon::Error, MsgButtons::Ok);
    } catch (const std::exception& e) {
        prompter.message(e.what(), kAppCaption, MsgIcon::Error, MsgButtons::Ok);
    }
}

} // namespace vt

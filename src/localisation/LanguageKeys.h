#pragma once
// The captions a language file replaces in the dialogs: for each window's section, the keys
// and the controls they caption.

#include <string_view>
#include <vector>

namespace vt {

// A target is an object name, with these forms:
//   ""            the window's title
//   "name"        the caption of that control, action, group, page or panel
//   "name.Hint"   its tooltip
//   "name#n"      line n of a list or a combo box's list, or column n of a list's header
struct CaptionKey {
    const char* key;
    const char* target;
    // The text when the key is missing; nullptr: the control's current caption stays.
    const char* fallback = nullptr;
};

struct WindowKeys {
    const char* section;  // also the window's object name
    std::vector<CaptionKey> keys;
};

// Every dialog's keys, in the order they are looked up.
const std::vector<WindowKeys>& DialogKeys();
// The keys of one section; nullptr for a window without captions of its own.
const WindowKeys* DialogKeysOf(std::string_view section);

// The main window (section frmMain): the toolbar's hints and the two panels' captions.
const std::vector<CaptionKey>& MainWindowKeys();

} // namespace vt

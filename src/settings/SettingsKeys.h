#pragma once
// Every name of the settings store and the value that stands in when nothing is stored,
// kept here once so that the load step, the save step and the dialogs agree.
//
// The store matches names without regard to letter case, so "Color" and "color", "lng" and
// "Lng" are one key or one value; the spellings below are the ones the program has always
// used and are kept so that a store written by an older copy looks the same.

#include "base/Colour.h"

#include <array>

namespace vt {

// A text value in a section below Settings.
struct SettingName {
    const char* section;
    const char* name;
};

namespace setting {

inline constexpr SettingName SelectColorB{"Color", "SelectColorB"};
inline constexpr SettingName SelectColorF{"Color", "SelectColorF"};
inline constexpr SettingName BckgColor{"color", "BckgColor"};

inline constexpr SettingName DelLog{"Main", "DelLog"};
inline constexpr SettingName Filter{"Main", "Filter"};
inline constexpr SettingName EdgePosition{"Main", "EdgePosition"};
inline constexpr SettingName TabStops{"Main", "TabStops"};
inline constexpr SettingName EdgeColor{"Main", "EdgeColor"};
inline constexpr SettingName HidePrWindow{"Main", "HidePrWindow"};
inline constexpr SettingName LngRead{"Main", "lng"};
inline constexpr SettingName LngWrite{"Main", "Lng"};
inline constexpr SettingName CurrentEncoding{"Main", "CurrentEncoding"};
inline constexpr SettingName CurrentEncd{"Main", "CurrentEncd"};
inline constexpr SettingName Syntax{"Main", "Syntax"};
inline constexpr SettingName FirstLaunch{"Main", "FirstLaunch"};
inline constexpr SettingName StayOnTop{"Main", "StayOnTop"};
inline constexpr SettingName ShowAssociateDialog{"Main", "ShowAssociateDialog"};
inline constexpr SettingName KeepLineEnds{"Main", "KeepLineEnds"};
inline constexpr SettingName NewLineEnds{"Main", "NewLineEnds"};
// The checks while typing: on ("-1") or off ("0"), and the pause after the last edit in ms.
inline constexpr SettingName CheckWhileTyping{"Main", "CheckWhileTyping"};
inline constexpr SettingName CheckPause{"Main", "CheckPause"};
inline constexpr SettingName Completion{"Main", "Completion"};
// The listing margin beside the text: shown ("-1") or hidden ("0").
inline constexpr SettingName ShowListing{"Main", "ShowListing"};
inline constexpr SettingName SupportMail{"Main", "SupportMail"};
inline constexpr SettingName WebSite{"Main", "WebSite"};

inline constexpr SettingName WFontName{"Font", "WFontName"};
inline constexpr SettingName WFontSize{"Font", "WFontSize"};
inline constexpr SettingName WFontColor{"Font", "WFontColor"};
inline constexpr SettingName DFontName{"Font", "DFontName"};
inline constexpr SettingName DFontSize{"Font", "DFontSize"};
inline constexpr SettingName DFontColor{"Font", "DFontColor"};

inline constexpr SettingName Messages{"Windows", "Messages"};
inline constexpr SettingName ObjectTree{"Windows", "ObjectTree"};

inline constexpr SettingName X{"Position", "x"};
inline constexpr SettingName Y{"Position", "y"};
inline constexpr SettingName Width{"Position", "Width"};
inline constexpr SettingName Height{"Position", "Height"};
inline constexpr SettingName LogSize{"Position", "LogSize"};
inline constexpr SettingName StructSize{"Position", "StructSize"};

inline constexpr SettingName Mode{"Selection", "Mode"};

// The char table: the chosen font as its position in the list of installed fonts, and the
// chosen line of its size list as text.
inline constexpr SettingName CharTblFontIndex{"CharTbl", "FontIndex"};
inline constexpr SettingName CharTblFontSize{"CharTbl", "FontSize"};

// The keyword list: values "0", "1", ... in list order.
inline constexpr const char* KeywordsSection = "Keywords";

// Keys beside Settings, read and written with the registry's own operations.
inline constexpr const char* PathsKey = "Paths";
inline constexpr const char* CurrentCompiler = "CurrentCompiler";  // 32-bit number value
inline constexpr const char* CurrentPath = "CurrentPath";
inline constexpr const char* RecentKey = "Recent";
inline constexpr const char* RecentPrefix = "MRU";  // MRU1 ... MRU5, newest first
inline constexpr int RecentCount = 5;

// Texts of some values.
inline constexpr const char* SmallFlagOn = "1";
inline constexpr const char* SmallFlagOff = "0";
// The values of NewLineEnds.
inline constexpr const char* LineEndsLf = "LF";
inline constexpr const char* LineEndsCrLf = "CRLF";
inline constexpr const char* EncodingAscii = "DOS";
inline constexpr const char* ModeLine = "smLine";
inline constexpr const char* ModeColumn = "smColumn";

} // namespace setting

// What the load step uses when nothing is stored.
namespace setting_default {

inline constexpr Colour SelectionBackground = colours::clSilver;
inline constexpr Colour SelectionForeground = colours::clBlack;
inline constexpr bool DeleteLogs = true;
inline constexpr bool Filter = true;
inline constexpr std::array<const char*, 3> Keywords{"*Warni", "*Error", "Fatal"};
inline constexpr int EdgeColumn = 80;
inline constexpr int TabWidth = 3;
inline constexpr Colour EdgeColour = colours::clSilver;
inline constexpr const char* Language = "English";
inline constexpr const char* AnsiFontName = "Courier New";
inline constexpr int AnsiFontSize = 11;
inline constexpr const char* AsciiFontName = "Terminal";
inline constexpr int AsciiFontSize = 14;
inline constexpr const char* HighlightScheme = "Default.hgl";
// The char table opens with the first installed font and no size chosen (its design size).
inline constexpr int CharTableFontIndex = 0;
inline constexpr const char* CharTableFontSize = "";
inline constexpr const char* FirstLaunchDone = "1";
inline constexpr bool CheckWhileTyping = true;
inline constexpr int CheckPauseMs = 700;
// The pauses the Edit page offers; a stored one outside them is taken as the nearest.
inline constexpr int CheckPauseLeastMs = 100;
inline constexpr int CheckPauseMostMs = 10000;
// The maker's addresses that Support and the About box open.
inline constexpr const char* SupportMail = "support@veltrano.org";
inline constexpr const char* WebSite = "https://veltrano.org/";

} // namespace setting_default

} // namespace vt

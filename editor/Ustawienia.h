// The keys of the settings file Fabul.ini that the main window keeps, each with its section and
// default.
#pragma once

#include <QPoint>

namespace Ustawienia {

// The main window's form storage.
inline constexpr const char* Formularz = "Form";

// Where the main window stands: its frame's top-left corner on the screen.
inline constexpr const char* OknoLeft = "Left";
inline constexpr const char* OknoTop = "Top";
inline constexpr QPoint DomyslneMiejsceOkna{189, 190};

// The toolbars' layout as the window itself saves it (base64). It carries what the keys of each
// toolbar below cannot, such as a floating toolbar; without it, the keys lay the toolbars out.
inline constexpr const char* UkladPaskow = "Toolbars";

// Keys of each toolbar: its name, then one of these.
inline constexpr const char* PasekVisible = "_Visible";    // shown (default: true)
inline constexpr const char* PasekLeft = "_Left";          // position: in the window while
inline constexpr const char* PasekTop = "_Top";            // docked, on the screen when floating
inline constexpr const char* PasekDockedTo = "_DockedTo";  // "Top", "Bottom", "Left", "Right"
                                                           // or "" (floating); default "Top"
inline constexpr const char* PasekDockPos = "_DockPos";    // position along its row, in pixels
inline constexpr const char* PasekDockRow = "_DockRow";    // its row in the dock, from 0
inline constexpr const char* DomyslnyDok = "Top";

// The recent-files list's capacity (never below 1).
inline constexpr const char* PojemnoscOstatnich = "MRU_Capacity";
inline constexpr int DomyslnaPojemnoscOstatnich = 10;

// The recent-files list: "Item_<n>" holds entry n's path (n from 0, oldest first), "User_<n>" its
// number when it is not 0. The section is written anew whole.
inline constexpr const char* Ostatnie = "Form\\TFMain.MRU";
inline constexpr const char* OstatniPlik = "Item_";
inline constexpr const char* OstatniNumer = "User_";

// The preferences: the look of the main menu and the stage list's pop-up menu.
inline constexpr const char* Konfiguracja = "Konfiguracja";
inline constexpr const char* StylXP = "StylXP";        // drawn in the editor's own menu style
inline constexpr bool DomyslnyStylXP = true;
inline constexpr const char* Gradient = "Gradient";    // ... with colour gradients
inline constexpr bool DomyslnyGradient = false;
inline constexpr const char* SysColors = "SysColors";  // ... in the system's colours
inline constexpr bool DomyslneSysColors = true;

// The project-information dialog's placement: OknoLeft, OknoTop and its size.
inline constexpr const char* InfoFormularz = "InfoForm";
inline constexpr const char* OknoWidth = "Width";
inline constexpr const char* OknoHeight = "Height";

// What distribution builds on this machine wrote: for each game file a build wrote, the SHA-256
// of its full path (UTF-8, its folder without links) as the key and the SHA-256 of its bytes as
// the value, both in hexadecimal. A file at a game file's place is the build's own only while
// its bytes still have the digest recorded for its place.
inline constexpr const char* Dystrybucje = "Dystrybucje";

}  // namespace Ustawienia

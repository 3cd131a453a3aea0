/*
 * Turns colour texts into 32-bit colour values, and those values into QColor. A text is first
 * looked up by name in Nazwy, then parsed as an integer. A value is one of two special values, or
 * a desktop colour (high bit set, number in the low byte) read from the application palette
 * through KoloryPulpitu, or a plain colour with red in the low byte, green in the next byte and
 * blue in the third.
 */
#include "platform/Kolory.h"

#include <QGuiApplication>
#include <QPalette>

#include "cipher/Exception.h"
#include "platform/DokumentProjektu.h"
#include "platform/Tekst.h"

namespace {

struct NazwanyKolor {
    const char* name;
    uint32_t value;
};

// Marks a desktop colour; the low byte is then its number, an index into KoloryPulpitu.
constexpr uint32_t Sys = 0x80000000u;

// Plain entries hold red in the low byte, green in the next and blue in the third, so clRed is
// 0x0000FF and clBlue is 0xFF0000.
constexpr NazwanyKolor Nazwy[] = {
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clScrollBar", Sys + 0}, {"clBackground", Sys + 1}, {"clActiveCaption", Sys + 2},
    {"clInactiveCaption", Sys + 3}, {"clMenu", Sys + 4}, {"clWindow", Sys + 5},
    {"clWindowFrame", Sys + 6}, {"clMenuText", Sys + 7}, {"clWindowText", Sys + 8},
    {"clCaptionText", Sys + 9}, {"clActiveBorder", Sys + 10}, {"clInactiveBorder", Sys + 11},
    {"clAppWorkSpace", Sys + 12}, {"clHighlight", Sys + 13}, {"clHighlightText", Sys + 14},
    {"clBtnFace", Sys + 15}, {"clBtnShadow", Sys + 16}, {"clGrayText", Sys + 17},
    {"clBtnText", Sys + 18}, {"clInactiveCaptionText", Sys + 19}, {"clBtnHighlight", Sys + 20},
    {"cl3DDkShadow", Sys + 21}, {"cl3DLight", Sys + 22}, {"clInfoText", Sys + 23},
    {"clInfoBk", Sys + 24}, {"clHotLight", Sys + 26}, {"clGradientActiveCaption", Sys + 27},
    {"clGradientInactiveCaption", Sys + 28}, {"clMenuHighlight", Sys + 29},
    {"clMenuBar", Sys + 30},
    {"clNone", static_cast<uint32_t>(KolorBrak)}, {"clDefault", static_cast<uint32_t>(KolorDomyslny)},
};

// The palette group and role that stand for one desktop colour number.
struct KolorPulpitu {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The desktop colour numbers 0..30 as roles of the application's palette.
constexpr KolorPulpitu KoloryPulpitu[] = {
    {QPalette::Active, QPalette::Button},            // 0 scroll bar
    {QPalette::Active, QPalette::Dark},              // 1 desktop background
    {QPalette::Active, QPalette::Highlight},         // 2 active caption
    {QPalette::Inactive, QPalette::Mid},             // 3 inactive caption
    {QPalette::Active, QPalette::Window},            // 4 menu
    {QPalette::Active, QPalette::Base},              // 5 window
    {QPalette::Active, QPalette::Shadow},            // 6 window frame
    {QPalette::Active, QPalette::WindowText},        // 7 menu text
    {QPalette::Active, QPalette::Text},              // 8 window text
    {QPalette::Active, QPalette::HighlightedText},   // 9 caption text
    {QPalette::Active, QPalette::Button},            // 10 active border
    {QPalette::Inactive, QPalette::Button},          // 11 inactive border
    {QPalette::Active, QPalette::Dark},              // 12 application work space
    {QPalette::Active, QPalette::Highlight},         // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},   // 14 highlighted text
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Dark},              // 16 button shadow
    {QPalette::Disabled, QPalette::Text},            // 17 grey text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Inactive, QPalette::WindowText},      // 19 inactive caption text
    {QPalette::Active, QPalette::Light},             // 20 button highlight
    {QPalette::Active, QPalette::Shadow},            // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},       // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 tooltip background
    {QPalette::Active, QPalette::NoRole},            // 25 (no such colour)
    {QPalette::Active, QPalette::Link},              // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},         // 27 gradient of the active caption
    {QPalette::Inactive, QPalette::Mid},             // 28 gradient of the inactive caption
    {QPalette::Active, QPalette::Highlight},         // 29 menu highlight
    {QPalette::Active, QPalette::Window},            // 30 menu bar
};

} // namespace

std::optional<int32_t> WartoscNazwyKoloru(std::string_view name)
{
    // A linear search in table order that compares names with SameTextCp1250; the first match
    // wins.
    for (const NazwanyKolor& k : Nazwy)
        if (SameTextCp1250(name, k.name))
            return static_cast<int32_t>(k.value);
    return std::nullopt;
}

int32_t KolorZTekstu(std::string_view text)
{
    if (std::optional<int32_t> named = WartoscNazwyKoloru(text))
        return *named;
    // Names are tried before numbers, so "clRed" and "255" both give 0x0000FF.
    if (std::optional<int32_t> number = TryStrToInt(text))
        return *number;
    // The message shows the text converted by FromCp1250.
    throw Exception("'" + FromCp1250(text).toStdString() + "' is not a valid integer value");
}

QColor KolorQt(int32_t value, const QColor& defaultColour)
{
    const uint32_t v = static_cast<uint32_t>(value);
    // The two special values are tested before the high bit, so they are taken as themselves
    // whatever bits they carry.
    if (value == KolorDomyslny)
        return defaultColour;
    if (value == KolorBrak)
        return QColor(Qt::transparent);
    if (v & Sys) {
        // Bits 8 to 30 are ignored, and only the low byte chooses the entry. Example: clBtnFace,
        // which is Sys + 15, gives the active Button colour.
        const uint32_t n = v & 0xFF;
        // Numbers past the table's 31 entries come out black, and so does 25, which has no role.
        if (n >= std::size(KoloryPulpitu) || KoloryPulpitu[n].role == QPalette::NoRole)
            return QColor(Qt::black);
        // The palette is read on every call, so the result follows any change to the application
        // palette.
        const QPalette palette = QGuiApplication::palette();
        return palette.color(KoloryPulpitu[n].group, KoloryPulpitu[n].role);
    }
    // Bits 24 to 30 are ignored. Example: 0x0080FF gives red 255, green 128 and blue 0.
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

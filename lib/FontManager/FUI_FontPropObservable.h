#pragma once
// The character and paragraph properties that new or edited text takes. The
// font panel writes the field it changed and announces its id; the text tool
// writes the properties of the text it moves into and announces them.

#include "FUI_FontPropObserverInterface.h"
#include "OB_Observable.h"

#include <QColor>

#include <array>
#include <cstdint>

class FUI_FontPropObservable : public OB_Observable<FUI_FontPropObserverInterface, OB_FontPropUpdateData,
                                                    &FUI_FontPropObserverInterface::OnUpdateFontProperties>
{
public:
    // Tells every observer but the sender that the property changed, with
    // the flag of the font panel's announcements set.
    void Announce(FUI_FontPropObserverInterface* sender, std::int32_t property);

    int m_font = 0; // index in the font manager's list of available fonts
    int m_size = 0; // points
    bool m_bold = false;
    bool m_italic = false;
    int m_script = 0;    // 0 normal, 1 subscript, 2 superscript
    int m_alignment = 0; // 0 left, 1 centre, 2 right, 3 justified
    int m_kerning = 0;
    bool m_autoKerning = false;
    int m_indent = 0;
    int m_lineSpacing = 0;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    QColor m_outlineColor; // invalid until set
    // The pen style values that the text tool copies for the text.
    std::array<std::uint32_t, 2> m_penStyle{};
};

// The program's current font properties.
extern FUI_FontPropObservable FUI_GlobalFontPropObservable;

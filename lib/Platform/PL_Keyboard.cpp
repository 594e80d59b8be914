/*
 * Translates the toolkit's modifiers and buttons into the program's own bits, so that the
 * predicates in the header need no toolkit masks. The event constructors meet in the one that
 * takes modifiers and buttons, and the live query reuses it. The space bar is no modifier and is
 * asked of the keyboard monitor instead.
 */
#include "PL_Keyboard.h"

#include "PL_KeyboardMonitor.h"

#include <QGuiApplication>

bool PL_Keyboard::Key::modifierKey() const
{
    return m_code == Qt::Key_Shift || m_code == Qt::Key_Control || m_code == Qt::Key_Meta ||
           m_code == Qt::Key_Alt;
}

// Modifiers and buttons occupy separate ranges of one integer. Ctrl with the left button gives
// kCommand | kLeftButton, 8 + 64 = 72.
PL_Keyboard::Flags::Flags(int toolkitMask)
    : Flags(Qt::KeyboardModifiers::fromInt(toolkitMask & Qt::KeyboardModifierMask),
            Qt::MouseButtons::fromInt(toolkitMask & Qt::MouseButtonMask))
{
}

PL_Keyboard::Flags::Flags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    if (modifiers & Qt::ShiftModifier)
        m_bits |= kShift;
    if (modifiers & Qt::AltModifier)
        m_bits |= kOption;
    if (modifiers & Qt::ControlModifier)
        m_bits |= kCommand;
    if (modifiers & Qt::MetaModifier)
        m_bits |= kControl;
    if (buttons & Qt::RightButton)
        m_bits |= kRightButton;
    if (buttons & Qt::MiddleButton)
        m_bits |= kMiddleButton;
    if (buttons & Qt::LeftButton)
        m_bits |= kLeftButton;
}

PL_Keyboard::Flags::Flags(bool readNow)
{
    // The live query needs a windowing session; without one nothing is held.
    if (readNow && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        *this = Flags(QGuiApplication::queryKeyboardModifiers(), Qt::NoButton);
}

PL_Keyboard::Flags PL_Keyboard::Flags::FromBits(std::uint32_t bits)
{
    // Unknown bits are dropped, as equality compares the whole value: 200 (128 + 64 + 8) becomes
    // 72.
    Flags flags;
    flags.m_bits =
        bits & (kShift | kControl | kOption | kCommand | kRightButton | kMiddleButton | kLeftButton);
    return flags;
}

bool PL_Keyboard::IsSpacePressed()
{
    PL_KeyboardMonitor::Install();
    return PL_KeyboardMonitor::IsSpacePressed();
}

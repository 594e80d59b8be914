#pragma once
// Key codes, modifier and mouse-button state as small values, and every
// modifier rule of the program in one place: tools ask these predicates
// instead of testing bits.
//
// The modifier names are the program's own; on this platform Command is the
// Ctrl key, Option is Alt and Control is the Super ("Windows") key, which
// the toolkit reports as its Control, Alt and Meta modifiers.

#include <cstdint>

#include <Qt>

class PL_Keyboard
{
public:
    // A toolkit key code (Qt::Key).
    class Key
    {
    public:
        explicit Key(int code) : m_code(code) {}

        int code() const { return m_code; }
        bool modifierKey() const;
        bool leftArrowKey() const { return m_code == Qt::Key_Left; }
        bool rightArrowKey() const { return m_code == Qt::Key_Right; }
        bool upArrowKey() const { return m_code == Qt::Key_Up; }
        bool downArrowKey() const { return m_code == Qt::Key_Down; }
        bool escapeKey() const { return m_code == Qt::Key_Escape; }
        bool deleteKey() const { return m_code == Qt::Key_Backspace || m_code == Qt::Key_Delete; }

    private:
        int m_code;
    };

    // Modifiers and mouse buttons of one moment, one bit each.
    class Flags
    {
    public:
        enum Bit : std::uint32_t {
            kShift = 1,
            kControl = 2, // the Super key
            kOption = 4,  // Alt
            kCommand = 8, // Ctrl
            kRightButton = 16,
            kMiddleButton = 32,
            kLeftButton = 64
        };

        // From the toolkit's combined modifier and button mask of an event.
        explicit Flags(int toolkitMask);
        explicit Flags(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
        // true: the modifiers held at this moment (no buttons); false: no bits.
        explicit Flags(bool readNow);
        static Flags FromBits(std::uint32_t bits);

        std::uint32_t Bits() const { return m_bits; }
        bool IsShiftPressed() const { return Has(kShift); }
        bool IsControlPressed() const { return Has(kControl); }
        bool IsAlternatePressed() const { return Has(kOption); }
        bool IsCommandPressed() const { return Has(kCommand); }

        bool operator!=(Flags const& other) const { return m_bits != other.m_bits; }
        bool operator==(Flags const& other) const { return m_bits == other.m_bits; }

        // Selection, drags and editing.
        bool IsDiscontinuousSelection() const { return Has(kCommand); }
        bool IsLassoKeyPressed() const { return Has(kCommand); }
        bool IsRenameExposureKeyPressed() const { return Has(kCommand); }
        bool ContourEditorBreakHandle() const { return Has(kCommand); }
        bool PerspectiveMirrorPoint() const { return Has(kCommand); }
        bool DragLoopMode() const { return Has(kCommand); }
        bool ContourEditorAddControlPoint() const { return Has(kOption); }
        bool IsDragCopyDuringSelectOverrideKeyPressed() const { return Has(kOption); }
        bool IsDragDropSpecialKeyPressed() const { return Has(kControl); }
        bool IsDragCopyKeyPressed() const { return Exactly(kOption, kCommand); }
        bool IsDragLinkKeyPressed() const { return Has(kOption) && Has(kCommand); }

        // Temporary tool overrides. select, paint, picker and rotate are off when
        // suppress is true; zoom and move are on only when allow is true.
        bool IsSelectOverrideKeyPressed(bool suppress) const
        {
            return !suppress && Exactly(kCommand, kControl);
        }
        bool IsPaintOverrideKeyPressed(bool suppress) const
        {
            return !suppress && Exactly(kShift, kControl | kOption | kCommand);
        }
        bool IsPickerOverrideKeyPressed(bool suppress) const
        {
            return !suppress && Exactly(kOption, kShift | kControl | kCommand);
        }
        bool IsRotateOverrideKeyPressed(bool suppress) const
        {
            return !suppress && Exactly(kControl | kCommand, kShift | kOption);
        }
        bool IsZoomOverrideKeyPressed(bool allow) const
        {
            return allow && Exactly(kControl, kShift | kCommand);
        }
        bool IsMoveOverrideKeyPressed(bool allow) const
        {
            return allow && Exactly(0, kShift | kControl | kOption | kCommand);
        }

    private:
        Flags() = default;
        bool Has(std::uint32_t bit) const { return (m_bits & bit) != 0; }
        // Every bit of required set, every bit of forbidden clear.
        bool Exactly(std::uint32_t required, std::uint32_t forbidden) const
        {
            return (m_bits & required) == required && (m_bits & forbidden) == 0;
        }

        std::uint32_t m_bits = 0;
    };

    // Whether the space bar is held now (tracked from the application's key
    // events, forgotten when the application loses focus).
    static bool IsSpacePressed();
};

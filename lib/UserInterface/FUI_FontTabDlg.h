#pragma once
// The panel of the font window: shows and edits the current font properties
// (FUI_GlobalFontPropObservable) that the text tool applies. Each change of a
// control goes into the global object and is announced with the panel as
// the sender; announcements of others are shown without announcing again.
// Created by the widget factory from its form ("FUI_FontTabDlg"), then
// completed by FinishCreate.

#include "FUI_FontPropObserverInterface.h"
#include "FontManager.h"
#include "GUT_PropertyPanel.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

class FUI_FontTabDlg : public GUT_PropertyPanel, public FUI_FontPropObserverInterface
{
    Q_OBJECT
public:
    FUI_FontTabDlg(QWidget* parent, const char* name);
    // Stops observing the global font properties.
    ~FUI_FontTabDlg() override;

    // Makes the widget factory create this panel for the class name of its form.
    static void RegisterWithWidgetFactory();

    void FinishCreate() override;
    void Refresh() override {}
    void SetWorkingDoc(GUT_Document*) override {}
    void OnUpdateFontProperties(OB_FontPropUpdateData const& data) override;

    // Adapts the style buttons to the faces of the font at the index of the
    // list; an index outside the list changes nothing.
    void SetCurrentFontStyle(int index);
    // Checks the one alignment button of the value (any unknown value: left).
    void SetAlignment(int alignment);

public Q_SLOTS:
    void OnFontSelChanged(int index);
    void OnSizeChanged();
    void OnBold();
    void OnItalic();
    void OnSubscriptSelChanged(int index);
    void OnLeftAlign();
    void OnRightAlign();
    void OnCenterAlign();
    void OnJustifyAlign();
    void OnKernChanged();
    void OnAutoKern();
    void OnIndentChanged();
    void OnLineSpacingChanged();
    void OnLeftMarginChanged();
    void OnRightMarginChanged();
    void OnOutlineColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // One of the pair bold and italic, with its face in the style mask.
    struct StyleButton
    {
        QAbstractButton* button;
        int face;
        bool& global;
        int property;
    };
    StyleButton Bold();
    StyleButton Italic();
    // Shared by OnBold and OnItalic: clicked is the button the user pressed.
    void OnStyleClicked(StyleButton clicked, StyleButton other);
    // Disables (and unchecks, announcing) a button whose face the font lacks.
    void EnableStyle(StyleButton style);
    void Align(int alignment);
    void Announce(int property);
    // The spin box's value into the field, announced.
    void TakeSpinValue(QSpinBox* spin, int& field, int property);
    // Shows the value without announcing it.
    static void ShowSpinValue(QSpinBox* spin, int value);
    int FontCount() const;
    void ListFonts();
    // The fonts listed and the first shown, when the panel waited for them.
    void ListWaitingFonts();

    bool m_boldItalicExclusive = false;
    int m_styleMask = 0;
    int m_script = 0;
    int m_alignment = 0;
    FontManager::FontList const* m_fonts = nullptr;
    bool m_fontsWaiting = false;

    QComboBox* m_fontCombo = nullptr;
    QSpinBox* m_sizeSpin = nullptr;
    QAbstractButton* m_boldB = nullptr;
    QAbstractButton* m_italicB = nullptr;
    QComboBox* m_subscriptCombo = nullptr;
    QLabel* m_subscriptLB = nullptr;
    QAbstractButton* m_leftB = nullptr;
    QAbstractButton* m_centerB = nullptr;
    QAbstractButton* m_rightB = nullptr;
    QAbstractButton* m_justifyB = nullptr;
    QSpinBox* m_kernSpin = nullptr;
    QCheckBox* m_autoKernCB = nullptr;
    QSpinBox* m_indentSpin = nullptr;
    QSpinBox* m_lineSpacingSpin = nullptr;
    QSpinBox* m_leftMarginSpin = nullptr;
    QSpinBox* m_rightMarginSpin = nullptr;
    QLabel* m_leftLB = nullptr;
    QLabel* m_rightLB = nullptr;
};

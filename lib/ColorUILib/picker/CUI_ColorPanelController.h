#pragma once
// The colour panel window: Qt's colour dialog (never the native one) with
// the program's accessory view below it (form "forms/CUI_ColorPanel.ui"):
// the gradient check box, the two gradient types, the swatch of the whole
// colour, the gradient marker editor and the colour's name. The accessory
// view and the opacity control show only for receivers that take gradients.

#include "CM_Color.h"
#include "CM_Rgba.h"
#include "UT_String.h"

#include <QObject>

#include <memory>

class CM_SingleVersionColor;
class CUI_ColorPickerQt;
class CUI_ColorRectView;
class CUI_GradientView;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QColor;
class QColorDialog;
class QLineEdit;
class QWidget;
struct CM_GradientData;

class CUI_ColorPanelController : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/CUI_ColorPanel.ui";

    explicit CUI_ColorPanelController(CUI_ColorPickerQt* proxy);
    ~CUI_ColorPanelController() override;

    void SetCurrentColor(const CM_SingleVersionColor& colour, bool gradient);
    void SetCurrentColor(const CM_Rgba& rgba, const UT_String& name, bool gradient);
    // Disabling hides the panel; enabling waits for Show.
    void setEnabled(bool enable);
    void EnableGradientAndName(bool enable);
    void Show();
    void Hide();
    // Selects the gradient type of the colour and repaints the views.
    void RedrawGradient();

    // Forwarded to the picker; null once it is gone.
    CM_SingleVersionColor* getGrad();
    int getSelectedMarkerID() const;
    void setSelectedMarker(int id);
    bool getSelectedGradientData(CM_GradientData& marker) const;

    QWidget* GetWindow() const { return m_window.get(); }
    QColorDialog* GetColorPanel() const { return m_colorPanel; }
    QWidget* GetAccessoryView() const { return m_extraPanel; }
    CUI_GradientView* GetGradientView() const { return m_gradientView; }
    CUI_ColorRectView* GetColorRectView() const { return m_colorRectView; }
    bool IsGradientWanted() const { return m_wantGradient; }

public Q_SLOTS:
    void onColorChange(const QColor& colour);
    void onGradientChange();
    // The gradient type or the markers changed: the receiver gets the gradient.
    void onGradientTypeChange();
    // The name field only shows the name.
    void onNameChange() {}

private:
    QWidget* LoadAccessoryView();
    void SetGradientControlsEnabled(bool enable);

    QWidget* m_extraPanel = nullptr;
    CUI_ColorRectView* m_colorRectView = nullptr;
    CUI_GradientView* m_gradientView = nullptr;
    QButtonGroup* m_gradientType = nullptr;
    QCheckBox* m_colorType = nullptr;
    QLineEdit* m_colorName = nullptr;
    bool m_wantGradient = false;
    CUI_ColorPickerQt* m_proxy;
    QColorDialog* m_colorPanel = nullptr;
    std::unique_ptr<QWidget> m_window;
};

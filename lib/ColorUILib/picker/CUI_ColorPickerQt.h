#pragma once
// The colour picker's platform side over Qt's colour dialog: pushes colours
// into the panel without echo and reports the user's picks to the
// controller as solid colours. The panel itself (window, dialog, accessory
// view) is its CUI_ColorPanelController, built when first shown or asked for:
// until then the shown colour and options wait here.

#include "CM_Color.h"
#include "CM_Rgba.h"
#include "CUI_ColorPickerInterf.h"
#include "UT_String.h"

#include <memory>

class CM_SingleVersionColor;
class CUI_ColorPanelController;
struct CM_GradientData;

class CUI_ColorPickerQt : public CUI_ColorPickerInterf
{
public:
    // What the colour window installs so that the controller gets this side.
    class Maker : public CUI_ColorPickerInterf::Maker
    {
    public:
        CUI_ColorPickerInterf* Make(CUI_ColorPickerCtrl* ctrl) override
        {
            return new CUI_ColorPickerQt(ctrl);
        }
    };

    explicit CUI_ColorPickerQt(CUI_ColorPickerCtrl* ctrl);
    // Deletes the controller too, unless it is the one going.
    ~CUI_ColorPickerQt() override;

    void ControllerDeleted() override { m_ctrl = nullptr; }
    void SetCurrentColor(const CM_SingleVersionColor& colour, bool isGradient) override;
    void Enable(bool enable) override;
    void EnableGradientAndName(bool enable) override;
    void Show() override;
    void Hide() override;
    void RedrawGradient() override;

    // The panel's colour changed to rgba; reported unless it is being pushed.
    void ColorPicked(const CM_Rgba& rgba);
    // Reports the last colour as a solid colour named like the shown one.
    void NotifyCtrl();
    void OnGradient(bool gradient);
    // Null once the controller is gone.
    CM_SingleVersionColor* GetGrad();
    CM_Color::enColorType GetColorType() const;
    int GetSelectedMarkerID() const;
    void SetSelectedMarker(int id);
    bool GetSelectedGradientData(CM_GradientData& marker) const;

    // Builds the panel if it is not built yet.
    CUI_ColorPanelController* GetController();

private:
    CUI_ColorPickerCtrl* m_ctrl;
    std::unique_ptr<CUI_ColorPanelController> m_controller;
    bool m_updating = false;
    bool m_colourShown = false;
    bool m_shownGradient = false;
    bool m_wantGradient = false;
    bool m_redrawAsked = false;
    CM_Rgba m_rgba{0, 0, 0, 255};
    UT_String m_name;
};

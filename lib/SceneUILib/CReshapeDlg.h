#pragma once
// The ease preset button: a menu of eight presets; the button applies the
// current one to the segment after the selected key point, or with Shift
// to every segment (the controller does the applying).

#include "PL_Keyboard.h"

#include <QToolButton>

#include <cstdint>
#include <functional>
#include <map>

class QAction;
class QMenu;

class CReshapeDlg : public QToolButton
{
    Q_OBJECT
public:
    enum enReshape_t {
        kConstant = 0,
        kEaseInOut = 1,
        kExtremeEaseInOut = 2,
        kLinear = 3,
        kFastInOut = 4,
        kExtremeFastInOut = 5,
        kSlowAcceleration = 6,
        kSlowDeceleration = 7
    };

    explicit CReshapeDlg(QWidget* parent);

    void SetReshapeForm(int preset);
    void EnableReshape(enReshape_t preset, bool enable, bool keep);
    int GetCurrentReshape() const { return m_current; }
    bool IsReshapeEnabled(enReshape_t preset) const { return (m_enabled >> preset) & 1u; }
    QAction* GetAction(enReshape_t preset) const;
    QAction* GetCurrentAction() const { return m_currentAction; }
    QMenu* GetMenu() const { return m_menu; }
    // Where Shift is read; the live keyboard unless replaced.
    void SetKeyReader(std::function<PL_Keyboard::Flags()> reader) { m_keyReader = std::move(reader); }

Q_SIGNALS:
    void ReshapeClicked(int pShape, bool pApplyToAllSegments);

public Q_SLOTS:
    void OnShapeClicked();
    void OnShapeActivated(QAction* action);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_parent;
    std::uint8_t m_enabled = 0xFF;
    int m_current = kConstant;
    QAction* m_currentAction = nullptr;
    std::map<int, QAction*> m_actions;
    QMenu* m_menu;
    std::function<PL_Keyboard::Flags()> m_keyReader;
};

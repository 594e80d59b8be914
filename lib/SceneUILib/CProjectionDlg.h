#pragma once
// Three exclusive buttons that choose which axis of a 3D path the 1D editor
// shows: north-south, east-west, front-back.

#include <QWidget>

class QButtonGroup;
class QToolButton;

class CProjectionDlg : public QWidget
{
    Q_OBJECT
public:
    enum enProjection_t { kNorthSouth = 0, kEastWest = 1, kFrontBack = 2 };

    explicit CProjectionDlg(QWidget* parent);

    void EnableProjection(enProjection_t projection, bool enable);
    void SelectProjection(enProjection_t projection);
    QToolButton* GetButton(enProjection_t projection) const;

Q_SIGNALS:
    void pressed(int projection);

public Q_SLOTS:
    void OnButtonClicked(int id);

private:
    QToolButton* m_eastWest;
    QToolButton* m_northSouth;
    QToolButton* m_frontBack;
    QButtonGroup* m_group;
};

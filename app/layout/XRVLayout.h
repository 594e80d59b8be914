#pragma once
// One named workspace layout: the layout mode, each managed window's place,
// visibility and splitter sizes, the central window, the main window's
// docking state and the floating tool bars' places. Layouts are stored only
// through their data stream (the layout file, the "UserPosition/" section of
// the preferences), always at stream version Qt_4_3 (`PrepareStream`).

#include "UI_WindowState.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>

#include <vector>

class XRVLayout
{
public:
    enum LayoutMode_t {
        eFloating = 2,
        eFullScreenFloating = 3,
        eDocking = 4,
        eFullScreenDocking = 5,
    };

    // Ids of the built-in layouts; user layouts count from eFirstUserLayout.
    enum {
        eNoLayout = -1,
        eDefaultFloating = 1,
        eDefaultDocking = 2,
        eDefaultFullScreenFloating = 3,
        eDefaultFullScreenDocking = 4,
        eFirstUserLayout = 5,
    };

    struct FloatingBarState_t
    {
        qint32 x = 0;
        qint32 y = 0;
        bool visible = false;
        QString name;

        bool operator==(const FloatingBarState_t&) const = default;
    };

    static constexpr qint32 kMagic = static_cast<qint32>(0xA0B0C0D0);
    static constexpr qint32 kFormatVersion = 57;
    // No real layout comes near it: a larger stored count is damage.
    static constexpr qint32 kMaxListCount = 64;
    static constexpr const char* kDrawingToolBar = "drawing_toolbar";
    static constexpr const char* kSceneToolBar = "scene-operation_toolbar";

    explicit XRVLayout(int id = eNoLayout);
    virtual ~XRVLayout();
    XRVLayout(const XRVLayout&) = default;
    XRVLayout& operator=(const XRVLayout&) = default;

    int GetID() const { return m_id; }
    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    bool IsValid() const { return m_valid; }
    void SetValid(bool valid) { m_valid = valid; }
    int GetLayoutMode() const { return m_mode; }
    void SetLayoutMode(int mode) { m_mode = mode; }
    bool IsDockingMode() const { return IsDockingMode(m_mode); }
    bool IsFullScreenMode() const { return IsFullScreenMode(m_mode); }
    static bool IsDockingMode(int mode) { return (mode & 4) != 0; }
    static bool IsFullScreenMode(int mode)
    {
        return mode == eFullScreenFloating || mode == eFullScreenDocking;
    }
    static int FullScreenVariant(int mode) { return mode | 1; }
    static int NormalVariant(int mode) { return mode & ~1; }

    int centralWindow() const { return m_centralWindow; }
    void setCentralWindow(int id) { m_centralWindow = id; }
    const QByteArray& GetMainWindowState() const { return m_mainWindowState; }
    void SetMainWindowState(const QByteArray& state) { m_mainWindowState = state; }
    int GetOverWritedLayout() const { return m_overwritten; }
    void SetOverWritedLayout(int id) { m_overwritten = id; }

    // Every member but the id.
    void CopyLayoutInfo(const XRVLayout& other);

    void SetWindowInfo(const UI_WindowState::WindowInfo_t& info);
    // A window the layout lacks takes the record of the built-in layout of
    // the mode, which the layout keeps from then on; false when that has
    // none either.
    bool GetWindowInfo(int id, UI_WindowState::WindowInfo_t& info) const;
    const std::vector<UI_WindowState::WindowInfo_t>& GetWindowInfos() const { return m_windows; }

    void SetFloatingBarState(const QString& name, int x, int y, bool visible);
    // Leaves the outputs alone for a bar the layout does not hold.
    void GetFloatingBarState(const QString& name, int& x, int& y, bool& visible) const;
    const std::vector<FloatingBarState_t>& GetFloatingBarStates() const { return m_bars; }

    static XRVLayout DefaultDockingLayout();
    static XRVLayout DefaultFullScreenDockingLayout();
    static XRVLayout DefaultFloatingLayout();
    static XRVLayout DefaultFullScreenFloatingLayout();
    // Any other mode gives XRVLayout(-1).
    static XRVLayout DefaultLayout(int mode);

    // The stream version every layout is written and read at.
    static void PrepareStream(QDataStream& stream) { stream.setVersion(QDataStream::Qt_4_3); }
    // One record as the preferences keep it; an unreadable one is not valid.
    QByteArray ToBytes() const;
    static XRVLayout FromBytes(const QByteArray& bytes);

    bool operator==(const XRVLayout& other) const;

private:
    friend QDataStream& operator>>(QDataStream& stream, XRVLayout& layout);

    qint32 m_id;
    bool m_valid = false;
    QString m_name;
    qint32 m_mode = eFloating;
    // Mutable: a const look-up keeps what it took from the built-in layout.
    mutable std::vector<UI_WindowState::WindowInfo_t> m_windows;
    qint32 m_centralWindow = 2;
    QByteArray m_mainWindowState;
    qint32 m_overwritten = eNoLayout;
    std::vector<FloatingBarState_t> m_bars;
};

QDataStream& operator<<(QDataStream& stream, const XRVLayout& layout);
// A wrong magic clears the valid flag and reads nothing more. A stream error
// or a list count beyond kMaxListCount also leaves the record not valid and
// sets the stream's status; the record's other members keep their values.
QDataStream& operator>>(QDataStream& stream, XRVLayout& layout);
QDataStream& operator<<(QDataStream& stream, const XRVLayout::FloatingBarState_t& state);
QDataStream& operator>>(QDataStream& stream, XRVLayout::FloatingBarState_t& state);

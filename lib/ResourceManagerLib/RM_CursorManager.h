#pragma once
// The table of the program's cursors: a few of the toolkit's shapes and many
// images of "cursors/macos/" with their hot spots. Shapes are made with the
// table; image cursors when first shown, then kept. GUI thread only.

#include "UT_String.h"

#include <QCursor>

#include <map>
#include <memory>

class PL_Window;
class QWidget;

class RM_CursorManager
{
public:
    // 0 is no cursor; ids missing from the table (such as 10) do nothing.
    using Cursor = int;

    struct CursorDef
    {
        UT_String fileName; // empty for a toolkit shape
        int hotX = 0;
        int hotY = 0;
        std::unique_ptr<QCursor> cursor; // none until built
    };

    // Made on first use; goes with the application object (cursors hold pixmaps).
    static RM_CursorManager* Instance();
    virtual ~RM_CursorManager();
    RM_CursorManager(const RM_CursorManager&) = delete;
    RM_CursorManager& operator=(const RM_CursorManager&) = delete;

    // Sets the cursor on the widget, building it first when needed.
    void ChangeCursor(Cursor id, QWidget* widget);
    void ChangeCursor(Cursor id, const PL_Window& window);

    // The resize cursor (51 to 62) closest to a direction in degrees.
    static Cursor GetClosestDirectionnalCursor(double degrees);

    // The table entry, or null for an id not in it.
    const CursorDef* GetCursorDef(Cursor id) const;

private:
    RM_CursorManager();
    static void Destroy();

    std::map<Cursor, CursorDef> m_cursors;
};

#pragma once
// One line of the start page's lists: a caption, a target (a file path or a
// web address), a tool tip, an icon, and an id by which the line reports a
// click. Entries are values; a copy keeps the id of its original, while every
// entry made anew takes the next id of a counter of the whole run.

#include "UT_String.h"

#include <QPixmap>

class QDomElement;

class SU_Tutorial
{
public:
    SU_Tutorial();
    SU_Tutorial(UT_String const& caption, UT_String const& target, UT_String const& tooltip,
                UT_String const& application, QPixmap const& icon);
    // From a "tutorial" element of the tutorials file.
    explicit SU_Tutorial(QDomElement const& element);

    int tutorialID() const { return m_id; }
    UT_String caption() const { return m_caption; }
    UT_String target() const { return m_target; }
    UT_String tooltip() const { return m_tooltip; }
    UT_String application() const { return m_application; }
    QPixmap icon() const { return m_icon; }

    // Begins with "http://" or "https://".
    bool isTargetURL() const;
    // A project file: ends with ".qzp" or ".QZP".
    bool isTargetAppFile() const;
    // A web address, or a file that exists.
    bool isValid() const;

    // "$TUTO", "$RES" and "$HELP" of the tutorials file resolved.
    static UT_String ResolveVariables(UT_String const& text);

private:
    static int NextID();

    int m_id;
    UT_String m_caption;
    UT_String m_target;
    UT_String m_tooltip;
    UT_String m_application;
    QPixmap m_icon;
};

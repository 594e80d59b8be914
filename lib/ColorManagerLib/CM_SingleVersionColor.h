#pragma once
// The value of one entry in one style, as exchanged with the colour picker
// and the colour commands: a colour holding exactly one value.

#include "CM_Color.h"

#include <memory>

class CM_SingleVersionColor
{
public:
    // A fresh style; the colour built for it from the arguments.
    CM_SingleVersionColor(const UT_String& name, CM_Color::enColorType type, const CM_ColorId_t& id,
                          bool keepId);
    // The source's value in `style`, under a fresh id with the source's name and type.
    CM_SingleVersionColor(const CM_Color& source, const CM_StyleId& style);
    virtual ~CM_SingleVersionColor();

    CM_SingleVersionColor(const CM_SingleVersionColor&) = delete;
    CM_SingleVersionColor& operator=(const CM_SingleVersionColor&) = delete;

    // This colour's value becomes the other's.
    void ModifyColor(const CM_SingleVersionColor& other);

    const CM_StyleId& GetStyle() const { return m_style; }
    CM_Color& GetColor() { return *m_color; }
    const CM_Color& GetColor() const { return *m_color; }

private:
    CM_StyleId m_style;
    std::unique_ptr<CM_Color> m_color;
};

#pragma once
// The kinds of content a read file held that the import cannot use, each
// once, in the order first met.

#include <vector>

class flaUnsupported
{
public:
    enum UnsupportedElement {
        eFont = 0,       // DefineText2, DefineEditText
        eMorphShape = 1, // DefineMorphShape
        eAction = 2,     // DoAction, in the movie or a sprite
        eButton = 3,     // the button tags
        eMask = 4,       // a placement with a clip depth
        eLossless = 5,   // not recorded by the reader
        eNameCharacter = 6,
        eFrameLabel = 7,
        eFreeCharacter = 8,
        eExportAssets = 9,
        eImportAssets = 10,
        eEnableDebugger = 11,
        eDoInitAction = 12,
        eDefineVideoStream = 13,
        eVideoFrame = 14,
        eEnableDebugger2 = 15,
        eScriptLimits = 16,
        eSetTabIndex = 17,
        eFileAttributes = 18,
        ePlaceObject3 = 19,
        eImportAssets2 = 20,
        eDefineFontAlignZones = 21,
        eCSMTextSettings = 22,
        eDefineFont3 = 23,
        eMetadata = 24,
        eDefineScalingGrid = 25,
        eDefineShape4 = 26,
        eDefineMorphShape2 = 27,
        eClipActions = 28, // a placement with clip actions
    };
    using const_iterator = std::vector<UnsupportedElement>::const_iterator;

    // A value already present is ignored.
    void AddUnsupportedElement(UnsupportedElement const& element);
    bool UnsupportedElementAlreadyInserted(UnsupportedElement const& element) const;
    int GetUnsupportedElementCount() const { return static_cast<int>(m_elements.size()); }
    const_iterator GetUnsupportedElementBegin() const { return m_elements.begin(); }
    const_iterator GetUnsupportedElementEnd() const { return m_elements.end(); }

private:
    std::vector<UnsupportedElement> m_elements;
};

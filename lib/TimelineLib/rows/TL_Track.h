#pragma once
// The data of one timeline row's band: its bar, the exposure it stands for,
// the symbols at each frame of the bar (not owned), its colours and the spans
// drawn behind it.

#include <utility>
#include <vector>

class TL_FrameSymbol;
class TL_ExposureSymbol;

class TL_Track
{
public:
    TL_Track(int start, int count, unsigned long barColor, bool hasBackground, unsigned long background);
    virtual ~TL_Track() = default;

    int GetStartFrame() const { return m_startFrame; }
    int GetNumberOfFrames() const { return m_numberOfFrames; }
    int GetExposureStartFrame() const { return m_exposureStartFrame; }
    int GetExposureNumberOfFrames() const { return m_exposureNumberOfFrames; }
    void SetExposureStartFrame(int start) { m_exposureStartFrame = start; }
    void SetExposureNumberOfFrames(int count) { m_exposureNumberOfFrames = count; }
    void SetStartFrame(int start, bool alsoExposure);
    // Empties the symbols and the background boxes: whoever changes the
    // length refills them.
    void SetNumberOfFrames(int count, bool alsoExposure);

    // Slots count from the start of the bar; a slot outside it holds nothing.
    void SetFrameSymbol(int i, TL_FrameSymbol* symbol);
    TL_FrameSymbol* GetFrameSymbol(int i) const;
    void SetExposureSymbol(int i, TL_ExposureSymbol* symbol);
    TL_ExposureSymbol* GetExposureSymbol(int i) const;

    void SetBarColor(unsigned long color) { m_barColor = color; }
    unsigned long GetBarColor() const { return m_barColor; }
    void SetBackgroundColor(unsigned long color);
    void ResetBackgroundColor() { m_hasBackgroundColor = false; }
    bool HasBackgroundColor() const { return m_hasBackgroundColor; }
    unsigned long GetBackgroundColor() const;

    void AddBackgroundBox(int first, int count) { m_backgroundBoxes.emplace_back(first, count); }
    const std::vector<std::pair<int, int>>& GetBackgroundBoxes() const { return m_backgroundBoxes; }

    static void SetDefaultBackgroundColor(unsigned long color) { ms_defaultBackgroundColor = color; }

private:
    void Resize(int count);

    static unsigned long ms_defaultBackgroundColor;

    int m_startFrame;
    int m_numberOfFrames = 0;
    int m_exposureStartFrame;
    int m_exposureNumberOfFrames = 0;
    unsigned long m_barColor;
    bool m_hasBackgroundColor;
    unsigned long m_backgroundColor;
    std::vector<TL_FrameSymbol*> m_frameSymbols;
    std::vector<TL_ExposureSymbol*> m_exposureSymbols;
    std::vector<std::pair<int, int>> m_backgroundBoxes;
};

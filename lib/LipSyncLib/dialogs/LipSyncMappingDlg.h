#pragma once
// Asks which drawing element receives the drawings of a sound's mouths and
// which drawing name stands for each of the mouths A to G and X. OK answers
// the chosen element's index and the eight names (index k - 1 for mouth
// code k); Cancel leaves both answers as they were.

#include "UI_DialogController.h"
#include "UT_String.h"

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

class LipSyncMappingDlg : public UI_DialogController
{
    Q_OBJECT
public:
    LipSyncMappingDlg(const UT_String& soundName, const std::vector<UT_String>& destinations,
                      unsigned long& selected, std::vector<UT_String>& mapping, QWidget* parent);

protected Q_SLOTS:
    void Accept() override;

private:
    const UT_String& m_soundName;
    const std::vector<UT_String> m_destinations;
    unsigned long& m_selected;
    std::vector<UT_String>& m_mapping;
    QLabel* m_soundPixmapLabel = nullptr;
    QLineEdit* m_soundEdit = nullptr;
    QLabel* m_destinationPixmapLabel = nullptr;
    QComboBox* m_destinationComboBox = nullptr;
    std::array<QLabel*, 8> m_mouthLabels{};
    std::array<QLineEdit*, 8> m_mouthEdits{};
};

/*
 * Fills a form with a sound's name, the possible destinations and eight mouth names, and hands the
 * user's choices back through references. The constructor finds the widgets by name and fills
 * those that exist. Accept then reads them into the caller's variables, so nothing is written
 * there before OK.
 */
#include "LipSyncMappingDlg.h"

#include "LS_MouthImage.h"
#include "RM_Image.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace {

const char kMappingLetters[] = "ABCDEFGX";

QPixmap MappingElementIcon(const char* name)
{
    const auto colour = static_cast<unsigned int>(QApplication::palette().color(QPalette::Button).rgb());
    return QPixmap::fromImage(RM_LoadFadeWhiteImage(UT_String(name), RM_FadeNormal, colour));
}

} // namespace

// The sound name and both answers are held by reference and must outlive the dialog; the
// destinations are copied.
LipSyncMappingDlg::LipSyncMappingDlg(const UT_String& soundName, const std::vector<UT_String>& destinations,
                                     unsigned long& selected, std::vector<UT_String>& mapping,
                                     QWidget* parent)
    : UI_DialogController(nullptr, "LipSync Mapping"), m_soundName(soundName), m_destinations(destinations),
      m_selected(selected), m_mapping(mapping)
{
    // On failure the widget pointers stay null, which Accept allows for.
    if (!LoadDialog("forms/LS_MappingDlg.ui", parent, false))
        return;
    QDialog* d = GetDialog();
    m_soundPixmapLabel = d->findChild<QLabel*>(QStringLiteral("m_soundPixmapLabel"));
    m_soundEdit = d->findChild<QLineEdit*>(QStringLiteral("m_soundEdit"));
    m_destinationPixmapLabel = d->findChild<QLabel*>(QStringLiteral("m_destinationPixmapLabel"));
    m_destinationComboBox = d->findChild<QComboBox*>(QStringLiteral("m_destinationComboBox"));
    // Widget names use the small letter: i = 7 looks for m_xPixmapLabel and m_xEdit.
    for (std::size_t i = 0; i < m_mouthEdits.size(); ++i) {
        const QString letter = QString(QChar(kMappingLetters[i])).toLower();
        m_mouthLabels[i] = d->findChild<QLabel*>(QStringLiteral("m_%1PixmapLabel").arg(letter));
        m_mouthEdits[i] = d->findChild<QLineEdit*>(QStringLiteral("m_%1Edit").arg(letter));
    }
    if (m_soundPixmapLabel)
        m_soundPixmapLabel->setPixmap(MappingElementIcon("icons/element/sound_element.png"));
    if (m_destinationPixmapLabel)
        m_destinationPixmapLabel->setPixmap(MappingElementIcon("icons/element/vector_element.png"));
    for (std::size_t i = 0; i < m_mouthLabels.size(); ++i)
        if (m_mouthLabels[i])
            m_mouthLabels[i]->setPixmap(LS_MouthImage(static_cast<int>(i + 1), false));
    if (m_soundEdit)
        m_soundEdit->setText(m_soundName.ToQString());
    // Items keep the order of the destinations, so the current index can serve as the answer.
    if (m_destinationComboBox) {
        m_destinationComboBox->clear();
        for (const UT_String& name : m_destinations)
            m_destinationComboBox->addItem(name.ToQString());
    }
    // Each mouth starts with its own capital letter as the drawing name.
    for (std::size_t i = 0; i < m_mouthEdits.size(); ++i)
        if (m_mouthEdits[i])
            m_mouthEdits[i]->setText(QString(QChar(kMappingLetters[i])));
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

void LipSyncMappingDlg::Accept()
{
    const int index = m_destinationComboBox ? m_destinationComboBox->currentIndex() : -1;
    // An empty list has no current item: the first element's index.
    m_selected = index < 0 ? 0 : static_cast<unsigned long>(index);
    // A missing field still adds an empty name. Skipping it would shift the later ones, and mouth
    // code k would no longer be found at k - 1.
    m_mapping.clear();
    for (QLineEdit* edit : m_mouthEdits)
        m_mapping.push_back(edit ? UT_String(edit->text()) : UT_String());
    UI_DialogController::Accept();
}

#pragma once
// The properties of the item chosen in the library's item list: picture,
// file name, kind, version, artist, copyright, size, date, the item it was
// made from and, for a template, its elements with their frame counts. It
// only shows: nothing typed into it is written back.

#include "UI_DialogController.h"

class QLabel;
class QPixmap;
class QString;
class QTableWidget;
class TB_QuorrelTemplate;

class TB_PropertyDialog : public UI_DialogController
{
    Q_OBJECT
public:
    explicit TB_PropertyDialog(QWidget* parent);

    void SetPixmap(QPixmap const& picture);
    void SetFilename(QString const& text);
    void SetType(QString const& text);
    void SetVersion(QString const& text);
    void SetArtistName(QString const& text);
    void SetCopyright(QString const& text);
    void SetModified(QString const& text);
    void SetSource(QString const& text);
    void SetSize(long size);
    void ClearDetailsTable();
    void AddDetailElement(QString const& text, int frames);
    // One row per element of the template's file, indented by its depth; no
    // rows when the file cannot be read.
    void AddTemplateDetails(TB_QuorrelTemplate const& item);

    QTableWidget* GetDetailsTable() const { return m_details; }

private:
    QLabel* m_picture = nullptr;
    QLabel* m_filename = nullptr;
    QLabel* m_type = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_artistName = nullptr;
    QLabel* m_copyright = nullptr;
    QLabel* m_size = nullptr;
    QLabel* m_modified = nullptr;
    QLabel* m_source = nullptr;
    QTableWidget* m_details = nullptr;
};

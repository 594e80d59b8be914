#pragma once
// Asks an element's annotation, a text of several lines; the caller reads
// it with its white space simplified.

#include "UI_DialogController.h"
#include "UT_String.h"

class QPlainTextEdit;

class DS_AnnotationDlg : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/DS_AnnotationDlg.ui";

    explicit DS_AnnotationDlg(QWidget* parent);

    void SetAnnotation(const UT_String& text);
    // Trimmed, each inner run of white space made one blank.
    UT_String GetAnnotation() const;

private:
    QPlainTextEdit* m_annotation = nullptr;
};

/*
 * Fills the form's text box from a given annotation and hands the text back, answering an empty
 * string when the form did not load.
 */
#include "DS_AnnotationDlg.h"

#include "DS_DialogSupport.h"

#include <QPlainTextEdit>

DS_AnnotationDlg::DS_AnnotationDlg(QWidget* parent) : UI_DialogController(parent, "Annotation Dialog")
{
    if (!LoadDialog(kFormPath, parent, true))
        return;
    m_annotation = DS_FindControl<QPlainTextEdit>(GetDialog(), "m_annotationEdit");
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

void DS_AnnotationDlg::SetAnnotation(const UT_String& text)
{
    if (m_annotation)
        m_annotation->setPlainText(text.ToQString());
}

UT_String DS_AnnotationDlg::GetAnnotation() const
{
    // Line breaks count as white space too, so several lines come back as one.
    return m_annotation ? UT_String(m_annotation->toPlainText().simplified()) : UT_String();
}

#pragma once
// Loads a form of the resources with the form loader, the start page's
// widget classes made known to it first. A form that is missing or cannot be
// read is reported and gives null.

class QWidget;

QWidget* SU_LoadForm(const char* formPath, QWidget* parent);

// Makes "SU_NewProjectWidget" and "SU_ProjectWizard" known to the form
// loader; calling it again changes nothing.
void SU_RegisterWidgetClasses();

#pragma once
// Makes the sound editor's widget classes known to the form loader, so that
// its forms create them by class name.

void SE_RegisterWidgetClasses();

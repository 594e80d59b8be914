#pragma once
// The menu "context" of one of the Library window's menu files, its entries
// reaching the owner's commands; null without an application action table.

class QMenu;
class QWidget;

QMenu* TB_LoadContextMenu(const char* fileName, QWidget* owner);

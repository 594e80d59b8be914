#pragma once
// The open document as the panels see it: the project it holds and its
// scene-planning settings, or none. The application's document derives from
// it and answers from what it owns; elsewhere whoever holds the project sets
// it here.

class CAnimationSetObj;
class SPO_SettingsMgr;

class GUT_Document
{
public:
    GUT_Document() = default;
    explicit GUT_Document(CAnimationSetObj* project) : m_project(project) {}
    virtual ~GUT_Document() = default;

    GUT_Document(const GUT_Document&) = delete;
    GUT_Document& operator=(const GUT_Document&) = delete;

    // Null when the document has no project.
    virtual CAnimationSetObj* GetAnimationSet() const { return m_project; }
    // Not owned here.
    void SetAnimationSet(CAnimationSetObj* project) { m_project = project; }
    // The document's scene-planning settings, or null; not owned here.
    virtual SPO_SettingsMgr* GetSettingsMgr() const { return m_settings; }
    void SetSettingsMgr(SPO_SettingsMgr* settings) { m_settings = settings; }

private:
    CAnimationSetObj* m_project = nullptr;
    SPO_SettingsMgr* m_settings = nullptr;
};

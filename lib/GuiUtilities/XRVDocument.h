#pragma once
// The open document as the panels see it: the project it holds, or none.
// The application shell owns the document and sets its project when one is
// opened or closed.

class CAnimationSetObj;
class SPO_SettingsMgr;

class XRVDocument
{
public:
    XRVDocument() = default;
    explicit XRVDocument(CAnimationSetObj* project) : m_project(project) {}
    virtual ~XRVDocument() = default;

    XRVDocument(const XRVDocument&) = delete;
    XRVDocument& operator=(const XRVDocument&) = delete;

    // Null when the document has no project.
    CAnimationSetObj* GetAnimationSet() const { return m_project; }
    // Not owned here.
    void SetAnimationSet(CAnimationSetObj* project) { m_project = project; }
    // The document's scene-planning settings, or null; not owned here.
    SPO_SettingsMgr* GetSettingsMgr() const { return m_settings; }
    void SetSettingsMgr(SPO_SettingsMgr* settings) { m_settings = settings; }

private:
    CAnimationSetObj* m_project = nullptr;
    SPO_SettingsMgr* m_settings = nullptr;
};

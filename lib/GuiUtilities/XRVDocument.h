#pragma once
// The open document as the panels see it: the project it holds, or none.
// The application shell owns the document and sets its project when one is
// opened or closed.

class CAnimationSetObj;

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

private:
    CAnimationSetObj* m_project = nullptr;
};

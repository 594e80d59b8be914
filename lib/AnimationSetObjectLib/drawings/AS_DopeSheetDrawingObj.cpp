/*
 * Holds one drawing's record and decides when its content is in memory and when it stays in its
 * file. GetDrawingObj reads the file through the creator on first use; SetDrawingObj and
 * CreateDrawing put an object in memory directly. Storing to a file stream saves a modified
 * drawing through the creator and writes m_hasFile in place of the content, while a memory stream
 * carries the object nested in the record. m_stamp remembers the modification stamp at attachment,
 * against which later changes are detected. The creator must be set before a file can be reached.
 */
#include "AS_DopeSheetDrawingObj.h"

#include "AS_DrawingObjCreator.h"
#include "AS_Strings.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_UtilityEncodings.h"
#include "GR_DrawingObj.h"
#include "UT_FormatMessage.h"
#include "UT_MessageBox.h"

namespace {
// Versions below this carry a text of no use today before the suffix.
constexpr int kFirstVersionWithoutPrefix = 32;
// Versions above these carry the template links (never written).
constexpr int kFirstVersionWithTemplateIds = 10001;
constexpr int kFirstVersionWithTemplateVersion = 10002;

// A missing drawing file is reported once per run of the program.
bool s_missingFileMessagePending = true;

void ShowError(const UT_String& text)
{
    UT_MessageBox(UT_MessageHandler::Error, UT_String(), text, UT_String(), UT_String(), UT_String());
}
} // namespace

AS_DopeSheetDrawingObj::AS_DopeSheetDrawingObj() : m_stamp(GR_DrawingObjModif().GetValue()) {}

AS_DopeSheetDrawingObj::AS_DopeSheetDrawingObj(AS_DopeSheetDrawingObj&& other) noexcept = default;
AS_DopeSheetDrawingObj& AS_DopeSheetDrawingObj::operator=(AS_DopeSheetDrawingObj&& other) noexcept = default;
AS_DopeSheetDrawingObj::~AS_DopeSheetDrawingObj() = default;

void AS_DopeSheetDrawingObj::Init(DopeSheetDrawingId id, AS_DrawingObjCreator* creator)
{
    m_id = id;
    m_creator = creator;
    m_drawing.reset();
    m_hasFile = false;
}

void AS_DopeSheetDrawingObj::SetNameSuffix(const UT_String& suffix)
{
    // This is a copy, as the creator needs the old suffix to take it out of its counts after the
    // new one is in place.
    const UT_String before = m_nameSuffix;
    m_nameSuffix = suffix;
    if (m_creator && before != suffix)
        m_creator->SuffixChanged(*this, before);
    if (m_drawing)
        m_drawing->UpdateModificationFlags();
}

UT_String AS_DopeSheetDrawingObj::GetName() const
{
    return BuildDisplayName(m_creator ? m_creator->GetDrawingBaseName() : UT_String(), m_nameSuffix);
}

UT_String AS_DopeSheetDrawingObj::BuildDisplayName(const UT_String& base, const UT_String& suffix)
{
    UT_String name(base);
    name += u'-';
    name += suffix;
    return name;
}

void AS_DopeSheetDrawingObj::Attach(std::unique_ptr<GR_DrawingObj> drawing)
{
    m_drawing = std::move(drawing);
    if (m_drawing)
        m_stamp = m_drawing->GetModificationStamp().GetValue();
}

GR_DrawingObj* AS_DopeSheetDrawingObj::GetDrawingObj()
{
    // A loaded drawing is answered at once; with none loaded, no file or no creator means null.
    if (m_drawing || !m_hasFile || !m_creator)
        return m_drawing.get();
    const UT_String name = GetName();
    if (!m_creator->FileExists(name)) {
        if (s_missingFileMessagePending) {
            s_missingFileMessagePending = false;
            ShowError(UT_FormatMessage(AS_LoadString("IDS_AS_SUPPRESS_MSG"), name));
        }
        // Clearing the flag makes later calls return null without looking for the file again.
        m_hasFile = false;
        return nullptr;
    }
    std::unique_ptr<GR_DrawingObj> drawing(m_creator->Create());
    try {
        m_creator->Load(drawing.get(), name);
    } catch (const DB_Exception& exception) {
        // Read as empty from now on, without another attempt.
        m_hasFile = false;
        ShowError(exception.GetMessage());
        return nullptr;
    }
    // Being read is no change: without this the next save could write back what was just read.
    drawing->SetDrawingModified(false);
    Attach(std::move(drawing));
    return m_drawing.get();
}

GR_DrawingObj* AS_DopeSheetDrawingObj::CreateDrawing()
{
    if (m_creator)
        Attach(std::unique_ptr<GR_DrawingObj>(m_creator->Create()));
    return m_drawing.get();
}

void AS_DopeSheetDrawingObj::SetDrawingObj(GR_DrawingObj* drawing)
{
    // Resetting to the pointer already held would delete the very object passed in.
    if (drawing != m_drawing.get())
        m_drawing.reset(drawing);
    m_hasFile = false;
    if (m_drawing) {
        m_drawing->SetDrawingModified(true);
        // The stamp is taken after the marking, so that the marking itself cannot count as a later
        // change.
        m_stamp = m_drawing->GetModificationStamp().GetValue();
    }
}

void AS_DopeSheetDrawingObj::DeleteDrawing()
{
    // The answer needs the drawing's stamp, so it is settled before the drawing goes.
    m_modifiedSinceCreated = IsDrawingModifiedSinceCreated();
    m_drawing.reset();
    m_hasFile = false;
}

void AS_DopeSheetDrawingObj::SetTemplateId(const UT_Id& templateDrawingId, const UT_Id& templateId,
                                           const UT_Id& versionId)
{
    m_templateDrawingId = templateDrawingId;
    m_templateId = templateId;
    m_templateVersionId = versionId;
    // A drawing linked to a template starts as unmodified; from here IsDrawingModifiedSinceCreated
    // compares stamps.
    if (m_templateId != UT_Id(0))
        m_modifiedSinceCreated = false;
}

bool AS_DopeSheetDrawingObj::IsDrawingModifiedSinceCreated()
{
    // A true answer is kept and needs no further comparison. With a stamp of 12 at attachment and
    // 15 now, it turns true here.
    if (!m_modifiedSinceCreated && m_drawing)
        m_modifiedSinceCreated = m_drawing->GetModificationStamp().GetValue() != m_stamp;
    return m_modifiedSinceCreated;
}

void AS_DopeSheetDrawingObj::ClearDrawingModifiedFlag()
{
    if (m_drawing)
        m_drawing->SetDrawingModified(false);
}

void AS_DopeSheetDrawingObj::Rename()
{
    if (GR_DrawingObj* drawing = GetDrawingObj())
        drawing->SetDrawingModified(true);
}

void AS_DopeSheetDrawingObj::Rename(const UT_String& suffix)
{
    // The file is still under the old suffix, so it must be read before the suffix changes.
    Rename();
    SetNameSuffix(suffix);
}

void AS_DopeSheetDrawingObj::ResetMissingFileMessage()
{
    s_missingFileMessagePending = true;
}

void AS_DopeSheetDrawingObj::Load(CPersistentStore& store)
{
    const int version = store.GetFileVersion();
    if (version < kFirstVersionWithoutPrefix) {
        UT_String dropped;
        store >> dropped;
    }
    store >> m_nameSuffix >> m_id >> m_locked;
    // A stream of version 10001 has the links and the modified flag but no template version; from
    // 10002 on all are read.
    if (version >= kFirstVersionWithTemplateIds) {
        store >> m_templateDrawingId >> m_templateId;
        if (version >= kFirstVersionWithTemplateVersion)
            store >> m_templateVersionId;
        store >> m_modifiedSinceCreated;
    }
    m_drawing.reset();
    if (!store.IsStream1File()) {
        store >> m_hasFile;
        return;
    }
    m_hasFile = false;
    CPersistentStore nested(store);
    bool hasDrawing = false;
    nested >> hasDrawing;
    if (!hasDrawing)
        return;
    // The smart pointer owns the object until its type is confirmed, so an object of another kind
    // is freed when the read fails.
    std::unique_ptr<CPersistentObjBase> object(nested.LoadDynamic());
    auto* drawing = dynamic_cast<GR_DrawingObj*>(object.get());
    if (!drawing)
        store.ThrowUnexpectedData();
    object.release();
    // It exists only in memory: the next save must write it.
    drawing->SetDrawingModified(true);
    Attach(std::unique_ptr<GR_DrawingObj>(drawing));
}

void AS_DopeSheetDrawingObj::Store(CPersistentStore& store) const
{
    // Writing a drawing to its file settles whether the file holds it.
    const_cast<AS_DopeSheetDrawingObj*>(this)->StoreRecord(store);
}

void AS_DopeSheetDrawingObj::StoreRecord(CPersistentStore& store)
{
    store << m_nameSuffix << m_id << m_locked;
    if (store.IsStream1File()) {
        // A drawing still in its file is read first: an undo snapshot must
        // hold the content, not a flag its copy would lose.
        GR_DrawingObj* drawing = GetDrawingObj();
        CPersistentStore nested(store);
        // The flag tells Load whether an object follows.
        nested << (drawing != nullptr);
        if (drawing)
            nested.StoreObject(drawing);
        return;
    }
    bool readForRewrite = false;
    if (store.IsRewriteDrawings()) {
        // A rewrite has to write drawings that are still in their files too, so such a drawing is
        // read first and then marked modified.
        if (!m_drawing)
            readForRewrite = GetDrawingObj() != nullptr;
        if (m_drawing)
            m_drawing->SetDrawingModified(true);
    }
    // An unmodified drawing is not written, and m_hasFile keeps its value.
    if (m_drawing && m_drawing->IsDrawingModified() && m_creator) {
        try {
            // A name no file can take keeps the drawing and what the file held.
            if (m_creator->Save(m_drawing.get(), GetName(), store.GetDopeSheetId()))
                m_hasFile = true;
        } catch (...) {
            // The journal and its error log report the failure.
            m_hasFile = false;
        }
    }
    store << m_hasFile;
    // The drawing was read only for the rewrite, so it is unloaded again to free its memory.
    if (readForRewrite)
        m_drawing.reset();
}

CPersistentStore& operator<<(CPersistentStore& store, const AS_DopeSheetDrawingObj& drawing)
{
    drawing.Store(store);
    return store;
}

CPersistentStore& operator>>(CPersistentStore& store, AS_DopeSheetDrawingObj& drawing)
{
    drawing.Load(store);
    return store;
}

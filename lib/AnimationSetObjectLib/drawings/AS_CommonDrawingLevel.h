#pragma once
// The data a drawing element shares with its clones: besides the name, the
// drawings in id order and the folder and colour context their files are
// read and written with. The two kinds (vector, bitmap) say which drawing
// object they make and where and how its file lives.

#include "AS_CommonLevel.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetId.h"
#include "AS_DrawingObjCreator.h"
#include "PL_FileSpec.h"

#include <map>

class CM_PaletteList;

class AS_CommonDrawingLevel : public AS_CommonLevel, public AS_DrawingObjCreator
{
public:
    using DrawingMap = std::map<DopeSheetDrawingId, AS_DopeSheetDrawingObj>;
    // Ids count up from here: the first drawing made is 1002.
    static constexpr unsigned int kFirstLastDrawingId = 1001;

    AS_CommonDrawingLevel() = default;
    AS_CommonDrawingLevel(const UT_String& name, const AS_CommonLevelId& id);

    using AS_CommonLevel::Load;
    using AS_DrawingObjCreator::Load;

    // Reading takes the stream's colour context; damaged ids raise DB_Exception.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    // Every drawing is read and marked for writing under the new name.
    void SetLevelName(const UT_String& name) override;
    void ClearModifiedFlag(bool flag) override;
    UT_String GetDrawingBaseName() const override { return GetLevelName(); }
    virtual UT_String GetExtension() const = 0;
    virtual UT_String GetSubDir() const = 0;

    // A new record under the next drawing id.
    AS_DopeSheetDrawingObj* CreateDrawing();
    // The record under id, made when missing (an existing one stays).
    AS_DopeSheetDrawingObj* InsertDrawing(const DopeSheetDrawingId& id);
    AS_DopeSheetDrawingObj* GetDrawing(const DopeSheetDrawingId& id);
    // The first record, in id order, with this suffix, ignoring case.
    AS_DopeSheetDrawingObj* GetDrawing(const UT_String& suffix);
    void DeleteDrawing(const DopeSheetDrawingId& id);
    DrawingMap::iterator BeginDrawing() { return m_drawings.begin(); }
    DrawingMap::iterator EndDrawing() { return m_drawings.end(); }
    std::size_t GetDrawingCount() const { return m_drawings.size(); }
    unsigned int GetLastDrawingId() const { return m_lastDrawingId; }
    // One more than the largest number a suffix reads as ("1" without drawings).
    UT_String GetNextDrawingName() const;

    void SetRoot(const PL_FileSpec& folder) { m_root = folder; }
    const PL_FileSpec& GetRoot() const { return m_root; }
    void SetColorContext(CM_PaletteList* palettes, const AS_DopeSheetId& scene);
    CM_PaletteList* GetPalettes() const { return m_palettes; }
    AS_DopeSheetId GetDopeSheetId() const { return m_scene; }

    // One record body, for the undo of a drawing deletion; LoadDrawing
    // replaces the record of the same id and answers the id.
    void StoreDrawing(CPersistentStore& store, const DopeSheetDrawingId& id);
    DopeSheetDrawingId LoadDrawing(CPersistentStore& store);
    // Same ids, suffixes and template links, and copies of the drawings.
    void CloneDrawings(AS_CommonDrawingLevel* source);
    void SetCreator();
    // Unloads every drawing.
    void PurgeForDelete();
    // Schedules every existing drawing file for deletion with the save.
    void DeleteAllDrawingFiles();

    // "<root>/<sub-folder>/<name>.<extension>"; false when the root or the
    // sub-folder cannot be read or the name cannot be a file name.
    bool GetFullFileSpec(const UT_String& name, PL_FileSpec& out) const;

    bool FileExists(const UT_String& name) override;
    bool DeleteDrawingFiles(const UT_String& name) override;
    void SuffixChanged(const AS_DopeSheetDrawingObj& drawing, const UT_String& before) override;

protected:
    // A drawing no file can be named for fails the save: its error goes to
    // the error log and the journal renames nothing.
    static void FailSaveForName(const UT_String& name);

private:
    void CountSuffix(const UT_String& suffix, int change);
    void RecountSuffixes();

    unsigned int m_lastDrawingId = kFirstLastDrawingId;
    DrawingMap m_drawings;
    // How many records' suffixes read as each number, so that the next
    // drawing's name needs no pass over every drawing.
    std::map<long long, unsigned> m_suffixNumbers;
    PL_FileSpec m_root;
    CM_PaletteList* m_palettes = nullptr;
    AS_DopeSheetId m_scene;
};

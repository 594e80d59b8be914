#pragma once
// A character of the movie's dictionary: shapes, texts and sprites. A
// character is written once per movie, at its first use.

class flaDump;
class flaMatrix;

class flaCharacter
{
public:
    explicit flaCharacter(int id) : m_id(id) {}
    virtual ~flaCharacter();
    flaCharacter(flaCharacter const&) = delete;
    flaCharacter& operator=(flaCharacter const&) = delete;

    virtual bool IsSprite() const { return false; }
    virtual void SetTransformation(flaMatrix const& m) = 0;
    virtual void DumpCharacterInFile(flaDump& writer) const = 0;

    // The definition, unless already written; charged to the character's cost code.
    void DumpInFile(flaDump& writer) const;

    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    unsigned int GetCostCode() const { return m_costCode; }
    void SetCostCode(unsigned int costCode) { m_costCode = costCode; }
    bool IsWritten() const { return m_written; }

private:
    int m_id;
    unsigned int m_costCode = 0;
    mutable bool m_written = false;
};

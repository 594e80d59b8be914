#pragma once
// An undoable change. Execute() makes the change and hands back a new command
// that reverses it; executing that one redoes the change, and so on. The undo
// history keeps only these reverses.

class UT_Command
{
public:
    virtual ~UT_Command() = default;

    // The reverse of the change, owned by the caller, or null when the change
    // cannot be reversed (the undo history is then dropped).
    virtual UT_Command* Execute() = 0;

    // Bytes this command keeps alive, counted against the undo history's cap.
    virtual unsigned int GetSize();

    // Brings back the user-interface state the command was made in (the current
    // scene, for instance) before a command taken from history runs.
    virtual void RestoreContext() {}

    virtual void Dump() {}

protected:
    UT_Command() = default;
    UT_Command(const UT_Command&) = default;
    UT_Command& operator=(const UT_Command&) = default;
};

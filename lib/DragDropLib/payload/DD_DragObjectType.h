#pragma once
// Names a descriptor class at run time: the class name and its version. Each
// descriptor class owns one static instance, which drop targets register as a
// payload kind they accept.

#include <string>

class DD_DragObjectType
{
public:
    explicit DD_DragObjectType(const char* className, int version = 0) : m_name(className), m_version(version)
    {
    }
    virtual ~DD_DragObjectType() = default;

    virtual std::string GetClassName() const { return m_name; }
    virtual int GetClassVersion() const { return m_version; }

private:
    std::string m_name;
    int m_version;
};

#pragma once
// Points the resource folder and the string tables at a folder for one test.

#include "UT_ResourceFolder.h"
#include "UT_StringTables.h"

#include <string>

class UI_TestResources
{
public:
    explicit UI_TestResources(const std::string& folder)
    {
        UT_ResourceFolder::SetPath(folder);
        UT_StringTables::Instance().Reload();
    }
    ~UI_TestResources()
    {
        UT_ResourceFolder::SetPath(std::string());
        UT_StringTables::Instance().Reload();
    }
};

#pragma once
// Where the resource folder (the bundle's counterpart) lives: "resources"
// beside the running binary, unless the environment variable
// CELVANE_RESOURCES or SetPath() names another one (tests do).

#include <string>

class UT_ResourceFolder
{
public:
    static std::string Path();
    static void SetPath(const std::string& path); // "" returns to the default
    // Path of a resource given by its relative name ("forms/X.ui").
    static std::string File(const std::string& relativeName);
};

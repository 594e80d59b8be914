#pragma once
// What the OpenGL back end needs of the process before the application
// object exists: one context group shared by every GL widget, and a default
// surface format of a compatibility-profile context (fixed-function GL) with
// depth, stencil and alpha, multisampled when asked.

class VS_GLContextSetup
{
public:
    // Call before constructing the application; samples 0 turns
    // multisampling off.
    static void PrepareApplication(int samples);
};

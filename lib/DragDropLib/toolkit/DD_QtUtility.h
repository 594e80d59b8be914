#pragma once
// The one MIME type under which the drag layer carries payloads.

class DD_QtUtility
{
public:
    static constexpr const char* MimeType = "application/xrv.dd";
};

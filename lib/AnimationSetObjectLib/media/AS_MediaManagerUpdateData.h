#pragma once
// What the media manager tells its observers (the library's tree).

class AS_MediaObj;

struct AS_MediaManagerUpdateData
{
    enum Operation : int {
        kMediaAdded = 0,
        kMediaRemoved = 1, // about to be destroyed
        kTemplateNodeDeleted = 2
    };

    Operation operation = kMediaAdded;
    AS_MediaObj* media = nullptr;
};

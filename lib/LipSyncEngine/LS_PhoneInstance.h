// What the decoder attaches to each model node: its instance of a mouth
// model with one token per state, and the path records of its segments.
#pragma once

namespace lipsync {

struct HMMDef;
struct _Node;
struct _PhoneInstance;
struct _PLR;

struct Token
{
    double score;
    _PhoneInstance* inst; // null for an empty token
    _PLR* path;
};

// Kinds of instance.
enum : int {
    kWordInternal = 1,
    kModelInstance = 2,
    kWordBegin = 3,
    kWordEnd = 4,
};

struct _PhoneInstance
{
    HMMDef* hmm;
    _Node* node;
    unsigned char active;
    int kind;
    int bigramIndex;
    Token* tokens; // 1-based, one per state
    int lastFrame;
    _PLR* lastRecord;
};

struct _PLR
{
    unsigned char mark;
    double score;
    _PhoneInstance* inst;
    _PLR* prev;
    int frame;
    _PLR* next;
};

} // namespace lipsync

/*
 * Finds the best path through a network of phone models by passing scored tokens, and writes it
 * out as mouth segments. Initialise loads the models, network and bigram once and builds one
 * instance per network node. MatchData then resets the instances for a chunk and, frame by frame,
 * steps the models, hands exit tokens to successors and records where segments end. After the last
 * frame the records are followed back from the best exit token. All of this works on shared
 * globals, so only one chunk can be decoded at a time.
 */
#include "LS_Decoder.h"

#include "LS_Bigram.h"
#include "LS_Error.h"
#include "LS_Labels.h"

#include <cmath>
#include <cstring>

namespace lipsync {

HMMList* hmmList = nullptr;
Network* net = nullptr;
Streams observation;
int sampPeriod = 0;
int hmmSetVecSize = 0;
short hmmSetKind = 0;
// No beam pruning is done; kept for the settings' sake.
bool pruning = false;
double pruneWidth = 0.0;

namespace {

// The outputs of a model's emitting states at the current frame.
struct DecoderOutputCache
{
    float* b; // 2..N-1
    bool computed;
};

short s_decoderWidths[kMaxStreams + 1] = {};
int s_decoderHSKind = 0;
_PhoneInstance** s_active = nullptr;
int s_numActive = 0;
int s_maxInsts = 0;
_PhoneInstance** s_beginActive = nullptr;
int s_numBegin = 0;
_PhoneInstance** s_endActive = nullptr;
int s_numEnd = 0;
// Scratch space for StepModel, sized for the model with the most states.
Token* s_tokenBuffer = nullptr;
int s_maxStates = 0;
// Records sit on one of two lists, in use or free, linked by next. Their prev links are separate
// and form the paths of the tokens.
_PLR* s_plrUsed = nullptr;
_PLR* s_plrFree = nullptr;
int s_numSinceGC = 0;
LabId s_enterId = nullptr;
LabId s_exitId = nullptr;
LabId s_wdBeginId = nullptr;
LabId s_wdEndId = nullptr;

// A null inst is what marks a token as absent; the score alone is not tested everywhere.
Token const kEmptyToken{kLogZero, nullptr, nullptr};

void* DecoderAlloc(unsigned long n, unsigned long size, char const* message)
{
    void* p = LipsyncMemoryManager::calloc(n ? n : 1, size);
    if (!p)
        Error(2, "%s", message);
    return p;
}

// Word-begin and word-end nodes have no model and a single token, which is both entry and exit.
// The kind must be set before this is called.
int StatesOf(_PhoneInstance const* inst)
{
    return inst->kind == kWordBegin || inst->kind == kWordEnd ? 1 : inst->hmm->numStates;
}

Token& ExitToken(_PhoneInstance* inst)
{
    return inst->tokens[StatesOf(inst)];
}

_PhoneInstance* InstanceOf(Node* node)
{
    return static_cast<_PhoneInstance*>(node->inst);
}

// The cache hangs on the physical model, so all instances that share a model share its outputs.
// Arrays have one spare element because states count from 1: with 5 states, b has 6 floats and
// uses 2 to 4.
void AddXInfo()
{
    for (int i = 1; i <= hmmList->numPhysical; ++i) {
        HMMDef* def = hmmList->physical[i];
        auto* cache = static_cast<DecoderOutputCache*>(
            DecoderAlloc(1, sizeof(DecoderOutputCache), "AddXInfo: Cannot create output cache"));
        cache->b = static_cast<float*>(DecoderAlloc(static_cast<unsigned long>(def->numStates) + 1,
                                                    sizeof(float), "AddXInfo: Cannot create output cache"));
        def->hook = cache;
    }
}

HMMDef* AttachDefinition(Node* node)
{
    // Names are compared as label pointers, not as text, so the network and the model list must
    // take their labels from the same table.
    for (int i = 1; i <= hmmList->numLogical; ++i)
        if (hmmList->entries[i].logical == node->name)
            return hmmList->entries[i].def;
    Error(340, "AttachDefinition: Cannot find def %s to attach", node->name ? node->name->name : "");
    return nullptr;
}

void AttachPhoneInsts()
{
    s_maxInsts = 0;
    s_maxStates = 1;
    for (Node* node = net->chain; node; node = node->chain) {
        if (node == net->enterNode || node == net->exitNode)
            continue;
        // The fields not set below, such as active and the hmm of a word node, rely on the memory
        // being zeroed.
        auto* inst = static_cast<_PhoneInstance*>(
            DecoderAlloc(1, sizeof(_PhoneInstance), "AttachPhoneInsts: Cannot create phone instance"));
        inst->node = node;
        // Frames count from 1, so -1 matches none of them.
        inst->lastFrame = -1;
        if (node->name == s_wdBeginId || node->name == s_wdEndId) {
            inst->kind = node->name == s_wdBeginId ? kWordBegin : kWordEnd;
        } else {
            inst->hmm = AttachDefinition(node);
            inst->kind = kModelInstance;
            s_maxStates = std::max<int>(s_maxStates, inst->hmm->numStates);
        }
        // StatesOf reads kind and hmm, so both have to be filled in by now.
        int const states = StatesOf(inst);
        inst->tokens = static_cast<Token*>(DecoderAlloc(static_cast<unsigned long>(states) + 1, sizeof(Token),
                                                        "AttachPhoneInsts: Cannot create tokens"));
        for (int i = 1; i <= states; ++i)
            inst->tokens[i] = kEmptyToken;
        node->inst = inst;
        ++s_maxInsts;
    }
}

// Marks every model reachable from a word-begin node before a word-end node
// as word-internal.
void LabelInternal(Node* node, int depth)
{
    // No path can pass through more models than there are instances, so a greater depth means bad
    // links.
    if (depth > s_maxInsts + 1)
        Error(341, "LabelInternal: incorrect WD_BEGIN/WD_END node connection");
    for (int i = 1; node->succ && i <= node->succ->nLinks; ++i) {
        Node* next = node->succ->links[i];
        _PhoneInstance* inst = InstanceOf(next);
        if (!inst || inst->kind == kWordBegin)
            Error(341, "LabelInternal: incorrect WD_BEGIN/WD_END node connection");
        // A word end closes the walk. A model already marked is not entered again, which also ends
        // the recursion on loops.
        if (inst->kind == kWordEnd || inst->kind == kWordInternal)
            continue;
        inst->kind = kWordInternal;
        LabelInternal(next, depth + 1);
    }
}

void LabelPhoneInsts()
{
    int begins = 0, ends = 0;
    for (Node* node = net->chain; node; node = node->chain) {
        _PhoneInstance* inst = node->inst ? InstanceOf(node) : nullptr;
        begins += inst && inst->kind == kWordBegin;
        ends += inst && inst->kind == kWordEnd;
    }
    if (begins != ends)
        Error(341, "LabelPhoneInsts: Different num WD_BEGIN (%d) & WD_END nodes (%d)", begins, ends);
    for (Node* node = net->chain; node; node = node->chain) {
        _PhoneInstance* inst = node->inst ? InstanceOf(node) : nullptr;
        if (!inst || inst->kind != kWordBegin)
            continue;
        if (!node->succ || node->succ->nLinks == 0)
            Error(341, "LabelPhoneInsts: incorrect WD_BEGIN node connection");
        LabelInternal(node, 0);
    }
}

// Must follow AttachPhoneInsts, which counts the instances and finds the largest state number that
// set these sizes.
void CreateActiveLists()
{
    unsigned long const n = static_cast<unsigned long>(s_maxInsts) + 1;
    s_active = static_cast<_PhoneInstance**>(DecoderAlloc(
        n, sizeof(_PhoneInstance*), "CreateActiveLists: Cannot create active phone instance list"));
    s_beginActive = static_cast<_PhoneInstance**>(
        DecoderAlloc(n, sizeof(_PhoneInstance*), "CreateActiveLists: Cannot create beginActive array"));
    s_endActive = static_cast<_PhoneInstance**>(
        DecoderAlloc(n, sizeof(_PhoneInstance*), "CreateActiveLists: Cannot create endActive array"));
    s_tokenBuffer =
        static_cast<Token*>(DecoderAlloc(static_cast<unsigned long>(s_maxStates) + 1, sizeof(Token),
                                         "Initialise: Cannot create token buffer"));
}

// Appends without looking at the active flag, so callers test it first; a second entry would step
// the same instance twice in a frame.
void MakeActive(_PhoneInstance* inst)
{
    for (int i = 1; i <= StatesOf(inst); ++i)
        inst->tokens[i] = kEmptyToken;
    inst->active = 1;
    s_active[s_numActive++] = inst;
}

// Activates a successor as the propagation reaches it.
void ActivateSuccessor(_PhoneInstance* inst)
{
    // An active instance keeps its tokens, so that several sources can compete for its entry.
    // Nothing is deactivated before the next InitModels, so the active list only grows within a
    // chunk.
    if (inst->active)
        return;
    if (inst->kind == kWordBegin) {
        inst->active = 1;
        inst->tokens[1] = kEmptyToken;
        s_beginActive[s_numBegin++] = inst;
        s_active[s_numActive++] = inst;
    } else {
        MakeActive(inst);
    }
}

// Only the best arrival survives in the entry state. The comparison is strict, so on equal scores
// the first one stays.
void PassToken(_PhoneInstance* target, double score, Token const& from)
{
    if (score > kLogSmall && score > target->tokens[1].score)
        target->tokens[1] = Token{score, from.inst, from.path};
}

void PropFromWdBegin()
{
    for (int b = 0; b < s_numBegin; ++b) {
        _PhoneInstance* inst = s_beginActive[b];
        Token const& entry = inst->tokens[1];
        LinkSet* succ = inst->node->succ;
        if (entry.score <= kLogZero || !succ || succ->nLinks == 0)
            continue;
        // The probability is split evenly over the links: with two successors each token loses log
        // 2, about 0.69.
        double const score = entry.score - std::log(static_cast<double>(succ->nLinks));
        for (int i = 1; i <= succ->nLinks; ++i) {
            _PhoneInstance* next = InstanceOf(succ->links[i]);
            if (!next)
                continue;
            ActivateSuccessor(next);
            if (next->kind == kWordEnd)
                s_endActive[s_numEnd++] = next;
            PassToken(next, score, entry);
        }
    }
}

void PropExitTokensWdInternal()
{
    // The list may grow during this loop. A newly activated instance has an empty exit token and
    // is passed over.
    for (int a = 0; a < s_numActive; ++a) {
        _PhoneInstance* inst = s_active[a];
        if (inst->kind != kWordInternal)
            continue;
        Token const exitToken = ExitToken(inst);
        LinkSet* succ = inst->node->succ;
        if (exitToken.score <= kLogZero || !succ || succ->nLinks == 0)
            continue;
        double const score = exitToken.score - std::log(static_cast<double>(succ->nLinks));
        for (int i = 1; i <= succ->nLinks; ++i) {
            _PhoneInstance* next = InstanceOf(succ->links[i]);
            if (!next)
                continue;
            bool const wasActive = next->active;
            ActivateSuccessor(next);
            if (next->kind == kWordEnd && !wasActive)
                s_endActive[s_numEnd++] = next;
            PassToken(next, score, exitToken);
        }
    }
    // The token takes the word end as its source, so a record made from it names that node and its
    // output label instead of the last inner model.
    for (int e = 0; e < s_numEnd; ++e)
        if (s_endActive[e]->tokens[1].inst)
            s_endActive[e]->tokens[1].inst = s_endActive[e];
}

void PropagateOne(_PhoneInstance* inst, Token const& exitToken)
{
    if (exitToken.score <= kLogZero)
        return;
    LinkSet* succ = inst->node->succ;
    for (int i = 1; succ && i <= succ->nLinks; ++i) {
        // The network's exit node has no instance, so links to it are skipped here; OutputResults
        // looks at them at the end.
        _PhoneInstance* next = InstanceOf(succ->links[i]);
        if (!next)
            continue;
        ActivateSuccessor(next);
        // Logarithms add where probabilities multiply: an exit score of -120 and a transition of
        // 0.5, stored as -0.69, arrive as -120.69.
        double const score = (*bigram_)[inst->bigramIndex][next->bigramIndex] + exitToken.score;
        PassToken(next, score, exitToken);
    }
}

void PropExitTokensBG()
{
    for (int e = 0; e < s_numEnd; ++e) {
        Token const exitToken = s_endActive[e]->tokens[1];
        PropagateOne(s_endActive[e], exitToken);
    }
    for (int a = 0; a < s_numActive; ++a) {
        _PhoneInstance* inst = s_active[a];
        if (inst->kind != kModelInstance)
            continue;
        Token const exitToken = ExitToken(inst);
        PropagateOne(inst, exitToken);
    }
}

// The order matters: the first step fills the word-end list that the second reads, and the second
// can activate the word begins that the third expands.
void PropagateExitTokens()
{
    s_numBegin = 0;
    s_numEnd = 0;
    PropExitTokensWdInternal();
    PropExitTokensBG();
    PropFromWdBegin();
}

// Prepares for a new chunk. Only the flags are cleared for every instance; tokens are emptied when
// an instance is activated.
void InitModels()
{
    for (Node* node = net->chain; node; node = node->chain)
        if (node->inst) {
            _PhoneInstance* inst = InstanceOf(node);
            inst->active = 0;
            inst->lastFrame = -1;
            inst->lastRecord = nullptr;
        }
    s_numActive = s_numBegin = s_numEnd = 0;
    LinkSet* succ = net->enterNode->succ;
    for (int i = 1; succ && i <= succ->nLinks; ++i) {
        _PhoneInstance* inst = InstanceOf(succ->links[i]);
        if (!inst || inst->kind == kWordEnd)
            Error(342, "InitModels: inappropriate unit connected to entry node in syn net");
        // Several links from the entry node to one instance count as one.
        if (inst->active)
            continue;
        MakeActive(inst);
        if (inst->kind == kWordBegin)
            s_beginActive[s_numBegin++] = inst;
        // Score 0 is the logarithm of 1, and the null path says that no segment has ended yet.
        inst->tokens[1] = Token{0.0, inst, nullptr};
    }
    // Moves the starting tokens past the word begins, so that the first models of a word can
    // already take frame 1.
    PropFromWdBegin();
    // Every record of the previous chunk is free again.
    while (s_plrUsed) {
        _PLR* next = s_plrUsed->next;
        s_plrUsed->next = s_plrFree;
        s_plrFree = s_plrUsed;
        s_plrUsed = next;
    }
    s_numSinceGC = 0;
}

void PSetbjot()
{
    // The flags are cleared in a pass of their own. Clearing them in the second loop would compute
    // a shared model again for each of its instances.
    for (int a = 0; a < s_numActive; ++a)
        if (s_active[a]->hmm)
            static_cast<DecoderOutputCache*>(s_active[a]->hmm->hook)->computed = false;
    for (int a = 0; a < s_numActive; ++a) {
        HMMDef* hmm = s_active[a]->hmm;
        if (!hmm)
            continue;
        auto* cache = static_cast<DecoderOutputCache*>(hmm->hook);
        if (cache->computed)
            continue;
        for (int j = 2; j < hmm->numStates; ++j)
            cache->b[j] = OutP(observation, hmm, j);
        cache->computed = true;
    }
}

// The present token of states lo..hi with the best score into state j, the
// lowest state on ties; 0 when none can reach j.
int BestPredecessor(Token const* tok, Matrix const& a, int lo, int hi, int j, double& best)
{
    // The first candidate wins whatever best holds, since real scores are usually below the
    // caller's initial 0. When 0 is returned, best has not been set.
    int from = 0;
    for (int i = lo; i <= hi; ++i) {
        if (!tok[i].inst || a[i][j] <= kLogSmall)
            continue;
        double const score = tok[i].score + a[i][j];
        if (from == 0 || score > best) {
            best = score;
            from = i;
        }
    }
    return from;
}

// Advances one model by a frame. With tokens of -10 and -12 and transitions of -0.7 and -0.1, the
// first wins at -10.7; an output of -5 makes it -15.7.
void StepModel(_PhoneInstance* inst)
{
    HMMDef* hmm = inst->hmm;
    if (!hmm)
        return;
    int const n = hmm->numStates;
    Matrix const& a = *hmm->transP;
    float const* b = static_cast<DecoderOutputCache*>(hmm->hook)->b;
    Token* tok = inst->tokens;
    for (int j = 2; j < n; ++j) {
        double best = 0.0;
        int const from = BestPredecessor(tok, a, 1, n - 1, j, best);
        // Goes to the buffer because the tokens of the previous frame are still needed for the
        // remaining states.
        s_tokenBuffer[j] = from == 0 ? kEmptyToken : Token{best + b[j], tok[from].inst, tok[from].path};
    }
    for (int j = 2; j < n; ++j)
        tok[j] = s_tokenBuffer[j];
    double best = 0.0;
    // The exit is taken from the updated states and adds no output of its own. State 1 is left
    // out, so a token cannot cross a model without using a frame.
    int const from = BestPredecessor(tok, a, 2, n - 1, n, best);
    tok[n] = from == 0 ? kEmptyToken : Token{best, tok[from].inst, tok[from].path};
}

// The entry tokens have been used by StepModel. Left in place, they would compete with the
// arrivals for the next frame.
void NullEntryTokens()
{
    for (int a = 0; a < s_numActive; ++a)
        s_active[a]->tokens[1] = kEmptyToken;
}

_PLR* CreatePLR()
{
    _PLR* record = s_plrFree;
    if (record) {
        s_plrFree = record->next;
    } else {
        record = static_cast<_PLR*>(LipsyncMemoryManager::malloc(sizeof(_PLR)));
        if (!record)
            Error(2, "CreatePLR: Cannot create PLR");
    }
    // A recycled record still holds its old links and mark, so it is cleared, after its next
    // pointer has been read.
    std::memset(record, 0, sizeof(_PLR));
    record->next = s_plrUsed;
    s_plrUsed = record;
    ++s_numSinceGC;
    return record;
}

void GarbageCollectPLRs()
{
    // The sweep waits for 400 new records, so that its cost is not paid on each frame.
    if (s_numSinceGC <= 399)
        return;
    for (_PLR* r = s_plrUsed; r; r = r->next)
        r->mark = 0;
    for (int a = 0; a < s_numActive; ++a) {
        _PhoneInstance* inst = s_active[a];
        for (int i = 1; i <= StatesOf(inst); ++i) {
            if (!inst->tokens[i].inst)
                continue;
            // Stops at a marked record because everything older on that path was marked with it.
            for (_PLR* r = inst->tokens[i].path; r && !r->mark; r = r->prev)
                r->mark = 1;
        }
    }
    _PLR* kept = nullptr;
    _PLR* r = s_plrUsed;
    while (r) {
        _PLR* next = r->next;
        if (r->mark) {
            r->next = kept;
            kept = r;
        } else {
            r->next = s_plrFree;
            s_plrFree = r;
        }
        r = next;
    }
    s_plrUsed = kept;
    // A freed record may be handed out again, so no instance may keep pointing at it.
    for (int a = 0; a < s_numActive; ++a)
        if (s_active[a]->lastRecord && !s_active[a]->lastRecord->mark) {
            s_active[a]->lastRecord = nullptr;
            s_active[a]->lastFrame = -1;
        }
    s_numSinceGC = 0;
}

// A token that has just entered a model still names the model it left. That source gets a record
// saying that it ended at frame t, and the token then takes its new model as source.
void RecordDecisions(int t)
{
    for (int a = 0; a < s_numActive; ++a) {
        _PhoneInstance* inst = s_active[a];
        Token& entry = inst->tokens[1];
        if (!entry.inst || entry.score <= kLogSmall)
            continue;
        _PhoneInstance* p = entry.inst;
        // Word-internal sources leave no record, so a word comes out as one segment.
        if (p->kind != kWordInternal) {
            // All tokens leaving one source in the same frame share a record; seven successors
            // need one, not seven. Its score is that of the first token met.
            if (p->lastFrame != t || !p->lastRecord) {
                _PLR* record = CreatePLR();
                record->score = entry.score;
                record->inst = p;
                record->prev = entry.path;
                record->frame = t;
                p->lastRecord = record;
                p->lastFrame = t;
            }
            entry.path = p->lastRecord;
        }
        entry.inst = inst;
    }
}

// Frames are counted from 1 and both ends are included. At a sampPeriod of 100000, frames 1 to 12
// last 1200000 units, or 0.12 s.
void OutLine(std::vector<DozOduver::OneMouth_t>& mouths, int start, int end, _PhoneInstance const* inst)
{
    LabId label = inst->node->outName;
    if (!label || !label->name)
        return;
    char letter = label->name[0];
    if (!((letter >= 'A' && letter <= 'G') || letter == 'X'))
        letter = 'X';
    long long const duration =
        static_cast<long long>(end) * sampPeriod - static_cast<long long>(start - 1) * sampPeriod;
    mouths.push_back({letter, static_cast<std::int32_t>(duration)});
}

// Oldest first: the segments of the records before r, then r's own.
int OutSegment(std::vector<DozOduver::OneMouth_t>& mouths, _PLR const* r)
{
    // The prev links run from newest to oldest, so they are collected and then walked backwards.
    // Records at frames 12 and 30 give segments 1-12 and 13-30, and 31 is returned as the start of
    // the segment still open.
    std::vector<_PLR const*> chain;
    for (; r; r = r->prev)
        chain.push_back(r);
    int start = 1;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        OutLine(mouths, start, (*it)->frame, (*it)->inst);
        start = (*it)->frame + 1;
    }
    return start;
}

void OutputResults(std::vector<DozOduver::OneMouth_t>& mouths, char const* name, int frames)
{
    Token const* best = nullptr;
    _PhoneInstance* bestInst = nullptr;
    // Only instances linked to the network's exit node may end the path, even if another has a
    // better score.
    LinkSet* pred = net->exitNode->pred;
    for (int i = 1; pred && i <= pred->nLinks; ++i) {
        _PhoneInstance* inst = InstanceOf(pred->links[i]);
        if (!inst || !inst->active)
            continue;
        Token const& exitToken = ExitToken(inst);
        if (!exitToken.inst)
            continue;
        if (!best || exitToken.score > best->score) {
            best = &exitToken;
            bestInst = inst;
        }
    }
    if (!best) {
        Error(-340, "No tokens survived to end of input for %s", name);
        return;
    }
    int const start = OutSegment(mouths, best->path);
    // The last model has no record, so its segment is closed here at the final frame.
    OutLine(mouths, start, frames, bestInst);
}

} // namespace

void InitDecoder(LipSyncConfigAdaptor& config)
{
    // The label table comes first, since models, network and bigram all refer to labels.
    InitLabel();
    Initialise("reclist", "network", "bigram", config);
}

void Initialise(char const* hmmListName, char const* networkName, char const* bigramName,
                LipSyncConfigAdaptor& config)
{
    hmmList = CreateHMMList(hmmListName, config);
    LoadHMMDefs(hmmList, config, nullptr);
    // Entries count from 1. The first model's vector size, kind and stream widths stand for the
    // whole set.
    HMMDef const* first = hmmList->entries[1].def;
    hmmSetVecSize = first->vecSize;
    hmmSetKind = first->pkind;
    std::memcpy(s_decoderWidths, first->swidth, sizeof(s_decoderWidths));
    s_decoderHSKind = GetHSKind(hmmList);
    AddXInfo();
    MakeStreams(&observation, s_decoderWidths);
    // These labels are made before the files that use them are read: LoadBigram refuses unknown
    // names, and AttachPhoneInsts recognises word nodes by pointer.
    s_exitId = GetLabId("EXIT", true);
    s_enterId = GetLabId("ENTER", true);
    s_wdBeginId = GetLabId("WD_BEGIN", true);
    s_wdEndId = GetLabId("WD_END", true);
    net = ParseNetwork(networkName, config);
    AttachPhoneInsts();
    LabelPhoneInsts();
    // Needs the instances and their final kinds, because it gives indices only to nodes that are
    // not word-internal.
    LoadBigram(bigramName, config, net);
    CreateActiveLists();
}

void CheckData(DataFile const* data, char const* name)
{
    // sampSize is in bytes and each value is a 4-byte float, so 156 bytes make a vector of 39.
    if (data->sampSize / 4 != hmmSetVecSize)
        Error(24, "CheckData: Incompatible Vec Size in file %s", name);
    if (data->kind != hmmSetKind)
        Error(24, "CheckData: Incompatible Sample Kind in file %s", name);
}

// Appends to mouths, which DecodeSound has emptied. With no frames the loop does not run and 0 is
// returned with no segments.
int MatchData(DataFile* data, std::vector<DozOduver::OneMouth_t>& mouths, CLipSyncProgressCallBack* progress)
{
    SpOp(data);
    CheckData(data, "dummy");
    sampPeriod = data->sampPeriod;
    InitModels();
    int const frames = data->nSamples;
    if (progress)
        progress->SetMax(frames);
    for (int t = 1; t <= frames; ++t) {
        GetStreams(data, t - 1, observation);
        // Outputs must be ready before any model steps, as StepModel reads them from the cache.
        PSetbjot();
        for (int a = 0; a < s_numActive; ++a)
            StepModel(s_active[a]);
        NullEntryTokens();
        PropagateExitTokens();
        GarbageCollectPLRs();
        // The last frame is not recorded, because OutputResults needs the exit tokens as they
        // stand and closes the final segment itself.
        if (t == frames)
            OutputResults(mouths, "nil", frames);
        else
            RecordDecisions(t);
        // Asked after the frame is finished, so cancelling on the last frame returns -1 although
        // the segments are already in mouths.
        if (progress && !progress->StepTo(t)) {
            SpClose(data);
            return -1;
        }
    }
    SpClose(data);
    return 0;
}

// Frees used and free records alike, then empties the active instances' tokens, whose paths
// pointed at them.
void DisposePLR()
{
    for (_PLR** list : {&s_plrUsed, &s_plrFree}) {
        while (*list) {
            _PLR* next = (*list)->next;
            LipsyncMemoryManager::free(*list);
            *list = next;
        }
    }
    s_numSinceGC = 0;
    for (int a = 0; a < s_numActive; ++a) {
        s_active[a]->lastRecord = nullptr;
        s_active[a]->lastFrame = -1;
        for (int i = 1; i <= StatesOf(s_active[a]); ++i)
            s_active[a]->tokens[i] = kEmptyToken;
    }
}

std::vector<_PhoneInstance*> PhoneInstances()
{
    std::vector<_PhoneInstance*> result;
    for (Node* node = net ? net->chain : nullptr; node; node = node->chain)
        if (node->inst)
            result.push_back(InstanceOf(node));
    return result;
}

// Only forgets the pointers and frees nothing. DisposePLR has to come earlier, since the record
// lists cannot be reached afterwards.
void ResetDecoderGlobals()
{
    hmmList = nullptr;
    net = nullptr;
    observation = Streams{};
    sampPeriod = 0;
    hmmSetVecSize = 0;
    hmmSetKind = 0;
    pruning = false;
    pruneWidth = 0.0;
    std::memset(s_decoderWidths, 0, sizeof(s_decoderWidths));
    s_decoderHSKind = 0;
    s_active = s_beginActive = s_endActive = nullptr;
    s_numActive = s_numBegin = s_numEnd = s_maxInsts = 0;
    s_tokenBuffer = nullptr;
    s_maxStates = 0;
    s_plrUsed = s_plrFree = nullptr;
    s_numSinceGC = 0;
    s_enterId = s_exitId = s_wdBeginId = s_wdEndId = nullptr;
}

} // namespace lipsync

/*
 * Reads a square table of transition probabilities into a matrix of scaled logarithms and ties the
 * network to it. Each row's label receives the row number as its index, and SetBigramIndex copies
 * these indices to the phone instances. The labels, and the instances with their kinds, must
 * therefore exist before LoadBigram runs.
 */
#include "LS_Bigram.h"

#include "LS_Error.h"
#include "LS_PhoneInstance.h"
#include "LipSyncConfigAdaptor.h"

#include <cmath>
#include <cstring>
#include <string>

namespace lipsync {

Matrix* bigram_ = nullptr;
float gramScale = 1.0f;
bool bigTStrip = true;

void LoadBigram(char const* name, LipSyncConfigAdaptor& config, Network* net)
{
    std::istringstream stream;
    config.get_stream(name, stream);
    if (stream.str().empty())
        Error(3, "ReadBigram: Cannot open bigram file %s", name);
    float size = 0;
    int const n = ReadFloat(stream, size) ? TruncToInt(size) : 0;
    if (n <= 0)
        Error(350, "NumPhn: No nb of bigram probs in %s", name);
    // Every row is a label and n probabilities: a size the data cannot hold
    // is refused before the matrix is made.
    if (static_cast<long long>(n) * (n + 1LL) > BytesLeft(stream) / 4)
        Error(350, "ReadBigram: More columns than rows in bigram %s", name);
    Matrix* matrix = new Matrix(n, n);
    int row = 1;
    for (;;) {
        float token = 0;
        // Running out of data is the normal end only after row n; row already names the next row
        // to fill.
        if (!ReadFloat(stream, token)) {
            if (row <= n)
                Error(350, "ReadBigram: More columns than rows in bigram %s", name);
            break;
        }
        std::string label;
        // Two negative codes stand for the labels that are not single letters. Any other number is
        // a character code, so 65 gives "A".
        if (token == -1.0f)
            label = "ENTER";
        else if (token == -2.0f)
            label = "EXIT";
        else
            label = std::string(1, static_cast<char>(TruncToInt(token)));
        if (row > n)
            Error(350, "ReadBigram: More rows than columns in bigram %s", name);
        LabId id = GetLabId(label.c_str(), false);
        if (!id)
            Error(343, "ReadBigram: Label name %s in bigram file %s is unknown", label.c_str(), name);
        // Zero means that a label has no row yet, which is why rows count from 1.
        if (id->bigramIndex != 0)
            Error(350, "ReadBigram: Duplicated name %s in bigram %s", label.c_str(), name);
        id->bigramIndex = row;
        double sum = 0.0;
        for (int j = 1; j <= n; ++j) {
            float p = 0;
            if (!ReadFloat(stream, p))
                Error(350, "ReadBigram: More columns than rows in bigram %s", name);
            if (p < 0)
                Error(350, "ReadBigram: In bigram file (%s), entry %d for %s is -ve (%e)", name, j,
                      label.c_str(), static_cast<double>(p));
            // The sum uses the plain probabilities, before scaling. With gramScale 1, 0.5 is
            // stored as about -0.69, while 0 has no logarithm and becomes kLogZero.
            sum += p;
            (*matrix)[row][j] =
                p >= 2.45e-308 ? static_cast<float>(std::log(p) * gramScale) : static_cast<float>(kLogZero);
        }
        // Written as a negated range so that a NaN sum is refused as well.
        if (!(sum >= 0.99 && sum <= 1.01))
            Error(350, "ReadBigram: Row %s of bigram %s adds up to %f", label.c_str(), name, sum);
        ++row;
    }
    // Published only after the whole table has passed its checks.
    bigram_ = matrix;
    SetBigramIndex(net, name);
}

void SetBigramIndex(Network* net, char const* name)
{
    if (!net)
        return;
    for (Node* node = net->chain; node; node = node->chain) {
        if (node == net->enterNode || node == net->exitNode || !node->inst)
            continue;
        _PhoneInstance* inst = static_cast<_PhoneInstance*>(node->inst);
        // Exits of these models are shared out evenly by the decoder and never look up the bigram.
        if (inst->kind == kWordInternal)
            continue;
        LabId label = node->outName ? node->outName : node->name;
        if (!label)
            continue;
        // A copy, because TriStrip gets a writable pointer and the label's own name must stay
        // intact.
        std::string stripped = label->name;
        if (bigTStrip)
            TriStrip(stripped.data());
        LabId id = GetLabId(stripped.c_str(), false);
        if (!id || id->bigramIndex == 0)
            Error(344, "SetBigramIndex: Label %s not found in bigram file %s", stripped.c_str(), name);
        inst->bigramIndex = id->bigramIndex;
    }
}

void ResetBigramGlobals()
{
    bigram_ = nullptr;
    gramScale = 1.0f;
    bigTStrip = true;
}

} // namespace lipsync

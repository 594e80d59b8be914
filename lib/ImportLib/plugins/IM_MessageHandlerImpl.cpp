/*
 * Records what an import had to leave out and builds the text that reports it. A warning goes
 * through FeatureStringId, which gives both the text id and the key that silences it. Only a
 * feature with an id enters the set, so GetReport can look up each one without a check. The second
 * handler keeps the built-in reader's plain messages in the order they first came.
 */
#include "IM_MessageHandlerImpl.h"

#include "PR_AnnoyingMessages.h"
#include "UT_LoadString.h"

#include <algorithm>

const char* IM_MessageHandlerImpl::FeatureStringId(UnsupportedFeature feature)
{
    // Indexed by the enum's value, so the order here must follow the enum. A value outside 0 to
    // kOther gives null instead of an index past the table.
    static const char* const ids[] = {
        "IDS_IM_UNSUPPORTED_FEATURE_TEXT",           "IDS_IM_UNSUPPORTED_FEATURE_EO_CLIP",
        "IDS_IM_UNSUPPORTED_FEATURE_EO_FILL",        "IDS_IM_UNSUPPORTED_FEATURE_LINE_JOIN_TYPE",
        "IDS_IM_UNSUPPORTED_FEATURE_LINE_CAP_STYLE", "IDS_IM_UNSUPPORTED_FEATURE_LINE_DASH",
        "IDS_IM_UNSUPPORTED_FEATURE_SHADING_TYPE",   "IDS_IM_UNSUPPORTED_FEATURE_IMAGE_MASK",
        "IDS_IM_UNSUPPORTED_FEATURE_OTHER",
    };
    const int index = static_cast<int>(feature);
    return index >= 0 && index <= kOther ? ids[index] : nullptr;
}

void IM_MessageHandlerImpl::HandleMessage(MessageFlags flags, const unsigned short* text)
{
    // A null text is kept as an empty one; the same flags and text sent twice count once.
    m_messages.emplace(flags, text ? UT_String(text) : UT_String());
}

void IM_MessageHandlerImpl::HandleUnsupportedFeatureWarning(UnsupportedFeature feature)
{
    const char* id = FeatureStringId(feature);
    if (!id || !UT_ShouldShowThisAnnoyingMessage(id))
        return;
    m_features.insert(feature);
}

void IM_MessageHandlerImpl::GetReport(UT_String& report) const
{
    report.clear();
    if (m_features.empty())
        return;
    report = UT_LoadString(UT_String("IDS_IM_UNSUPPORTED_FEATURE"), "IM_Strings");
    for (UnsupportedFeature feature : m_features)
        report += UT_LoadString(UT_String(FeatureStringId(feature)), "IM_Strings");
    report += UT_String("\n");
}

void IM_MessageHandlerImpl::Reset(std::set<UnsupportedFeature>& seen)
{
    // Merged, not assigned: seen gathers the features of several resets.
    seen.insert(m_features.begin(), m_features.end());
    m_features.clear();
    m_messages.clear();
}

int Import_MessageHandler::HandleMessage(MessageType, const UT_String&, const UT_String& text,
                                         const UT_String& button1, const UT_String&, const UT_String&)
{
    // A labelled first button marks a question; it gets its answer and leaves no text behind.
    if (!button1.empty())
        return 0;
    if (std::find(m_texts.begin(), m_texts.end(), text) == m_texts.end())
        m_texts.push_back(text);
    return 1;
}

bool Import_MessageHandler::GetMessages(UT_String& out) const
{
    for (const UT_String& text : m_texts)
        out += text + "\n";
    return !out.empty();
}

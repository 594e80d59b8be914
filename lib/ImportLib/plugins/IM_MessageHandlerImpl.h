#pragma once
// What an import could not keep: the unsupported features that the built-in
// reader or a plug-in announced (each once, unless the user silenced its
// warning), and the messages plug-ins send, recorded and dropped.

#include "SDK_ImporterPlugin.h"
#include "UT_MessageHandler.h"
#include "UT_String.h"

#include <set>
#include <utility>
#include <vector>

class IM_MessageHandlerImpl : public SDK_MessageHandler
{
public:
    void HandleMessage(MessageFlags flags, const unsigned short* text) override;
    void HandleUnsupportedFeatureWarning(UnsupportedFeature feature) override;

    // Empty without a recorded feature; otherwise the heading, each feature's
    // text in ascending order, and one line feed.
    void GetReport(UT_String& report) const;
    void Reset(std::set<UnsupportedFeature>& seen);

    const std::set<UnsupportedFeature>& GetFeatures() const { return m_features; }
    std::size_t GetMessageCount() const { return m_messages.size(); }

    // The string id of a feature's text and of the key that silences it.
    static const char* FeatureStringId(UnsupportedFeature feature);

private:
    std::set<UnsupportedFeature> m_features;
    std::set<std::pair<MessageFlags, UT_String>> m_messages;
};

// Collects the plain messages of the built-in reader, once each, and answers
// its questions with 0 unseen.
class Import_MessageHandler : public UT_MessageHandler
{
public:
    int HandleMessage(MessageType type, const UT_String& title, const UT_String& text,
                      const UT_String& button1, const UT_String& button2, const UT_String& button3) override;
    // Each text and a line feed appended; whether out is not empty.
    bool GetMessages(UT_String& out) const;

private:
    std::vector<UT_String> m_texts;
};

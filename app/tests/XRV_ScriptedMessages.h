#pragma once
// A message handler for tests: records every box and ask-to-save question
// and answers from scripts (first button and "save" when a script runs out).

#include "UT_MessageHandler.h"
#include "UT_MsgHandlerSetter.h"

#include <QString>
#include <QStringList>

#include <deque>

class XRV_ScriptedMessages : public UT_MessageHandler
{
public:
    struct Box
    {
        MessageType type;
        QString title;
        QString text;
    };

    int HandleMessage(MessageType type, const UT_String& title, const UT_String& text, const UT_String&,
                      const UT_String&, const UT_String&) override
    {
        boxes.push_back({type, title.ToQString(), text.ToQString()});
        return Next(answers, 1);
    }
    int AskSaveChange(bool quitting, const UT_String& name, const UT_String& text) override
    {
        questions.push_back(name.ToQString() + "|" + text.ToQString() + (quitting ? "|quitting" : ""));
        return Next(saveAnswers, 1);
    }
    int HandleAnnoyingMessage(MessageType, const UT_String& text, bool&) override
    {
        boxes.push_back({Information, QString(), text.ToQString()});
        return 1;
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (const Box& box : boxes)
            texts << box.text;
        return texts;
    }

    std::deque<int> answers;     // message boxes: 1 first button, 0 second
    std::deque<int> saveAnswers; // 1 save, 2 don't save, 0 cancel
    std::vector<Box> boxes;
    QStringList questions;

private:
    static int Next(std::deque<int>& script, int otherwise)
    {
        if (script.empty())
            return otherwise;
        const int answer = script.front();
        script.pop_front();
        return answer;
    }
    UT_MsgHandlerSetter m_current{this};
};

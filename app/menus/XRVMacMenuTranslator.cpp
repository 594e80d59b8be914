/*
 * Looks each text up in a small table by context and source, and returns the application's own
 * string for a match; the rest goes to QTranslator.
 */
#include "XRVMacMenuTranslator.h"

#include "UT_LoadString.h"

#include <cstring>

namespace {
struct TranslatedText
{
    const char* context;
    const char* source;
    const char* id;
};

constexpr TranslatedText kTranslatedTexts[] = {
    {"QMenuBar", "Preference", "Preference"},
    {"QMenuBar", "About", "About"},
    {"QMenuBar", "Exit", "Exit"},
    {"QWizard", "&Cancel", "Cancel"},
    {"QWizard", "< &Back", "< Back"},
    {"QWizard", "&Next >", "Next >"},
    {"QWizard", "&Finish", "Finish"},
};
} // namespace

XRVMacMenuTranslator::XRVMacMenuTranslator(QObject* parent) : QTranslator(parent) {}

QString XRVMacMenuTranslator::translate(const char* context, const char* sourceText,
                                        const char* disambiguation, int n) const
{
    // strcmp must not be given null, so such calls go straight to the base class.
    if (context && sourceText) {
        for (const TranslatedText& text : kTranslatedTexts) {
            // Both have to match exactly, ampersand included: "&Cancel" in QWizard gives the
            // string "Cancel", while "Exit" outside QMenuBar is not handled here.
            if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.source) == 0)
                return UT_LoadString(UT_String(text.id), nullptr).ToQString();
        }
    }
    return QTranslator::translate(context, sourceText, disambiguation, n);
}

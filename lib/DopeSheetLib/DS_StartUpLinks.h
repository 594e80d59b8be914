#pragma once
// What the dope sheet installs for the libraries below it while it lives:
// the extend-exposure question (its dialog), the general file importer and
// the renaming of the current element behind the headers' rename fields.
// The application holds one for its lifetime.

#include "DC_ExtendExposureLink.h"
#include "DC_FileImporterLink.h"
#include "DS_ElementRenamer.h"
#include "UT_Link.h"

class DS_ExtendExposureAsker : public DC_ExtendExposureLink
{
public:
    // The extend exposure dialog over the main window.
    bool AskExtendExposure(int start, int shown, int& chosen) override;
};

class DS_StartUpLinks
{
public:
    DS_StartUpLinks();

private:
    DS_ExtendExposureAsker m_asker;
    UT_Link<DC_ExtendExposureLink>::Scope m_askerLink;
    UT_Link<DC_FileImporterLink>::Scope m_importerLink;
    DS_ElementRenamer m_renamer;
    UT_Link<GUT_ElementRenamer>::Scope m_renamerLink;
};

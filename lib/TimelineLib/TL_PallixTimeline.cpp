#include "TL_PallixTimeline.h"

#include "TL_SplitterWindowImplementation.h"

TL_PallixTimeline::TL_PallixTimeline(TL_SplitterWindowImplementation* splitter) : m_splitter(splitter) {}

TL_PallixTimeline::~TL_PallixTimeline()
{
    delete m_splitter;
}

void TL_PallixTimeline::ConnectToDataSet(CAnimationSetObj* project, AS_CellIteratorObservable* iterator,
                                         SPO_SettingsMgr* settings)
{
    m_project = project;
    m_iterator = iterator;
    m_settings = settings;
}

QWidget* TL_PallixTimeline::GetHostedWidget() const
{
    return m_splitter ? m_splitter->GetWidget() : nullptr;
}

#include "TL_PallixTimeline.h"

TL_PallixTimeline::TL_PallixTimeline(TL_SplitterWindowImplementation* splitter) : TL_Timeline(splitter) {}

void TL_PallixTimeline::ConnectToDataSet(CAnimationSetObj* project, AS_CellIteratorObservable* iterator,
                                         SPO_SettingsMgr* settings)
{
    m_project = project;
    m_iterator = iterator;
    m_settings = settings;
}

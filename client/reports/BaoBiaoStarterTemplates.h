#pragma once
// The starter print templates of the reports (see client/documents/StarterTemplates.h): one per
// template kind of the reports the program registers, taken from the reports themselves (their
// template kind, title and print form) and laid out from what the print form hands the engine:
// the condition record "统计条件" by its aliases above the table of the result rows "主表" by
// the captions of the report's column preset, with the totals of its amounts and quantities.

#include "client/documents/StarterTemplates.h"
#include "client/reports/BaoBiaoTiaoJian.h"
#include "client/reports/TonJiBase.h"

#include <QList>

// What a report's starter template is made from.
struct TBaoBiaoStarter {
    QString MuBanLeiXin;  // the report's DanJuMuBanName
    QString Title;        // the report's title
    TFrmBaoBiaoDaYinBaseClass DaYinClass = nullptr;  // the report's print form
    TLbzdSetProcedure ZbzdSetPro = nullptr;  // the print form's column preset
    QList<TTiaoJianZiDuan> TiaoJianZiDuan;   // the print form's condition fields
};

// The reports RegisterReportForms registers, one per template kind, by template kind.
QList<TBaoBiaoStarter> BaoBiaoStarters();

report::DefaultTemplateSpec BaoBiaoStarterSpec(const TBaoBiaoStarter& starter);

// The reports' starter templates, by template kind.
QList<TStarterTemplate> BaoBiaoStarterTemplates();

// What server/core/templates holds: the document kinds' templates, then the reports'.
QList<TStarterTemplate> AllStarterTemplates();

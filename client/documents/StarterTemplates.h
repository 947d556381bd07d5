#pragma once
// The print templates a new account set starts with: one per template kind, laid out as a shop's
// document (DefaultTemplate.h) from what the kind's print form hands the engine: the company
// block from "系统设置", the header fields of "主表" and the line columns of "从表" addressed by
// the captions of the kind's column presets, the blank rows of "空行", the totals, the amount in
// capitals and the signatures.
//
// The templates are kept as text files in server/core/templates/ ("<kind>.fr3" and the list
// "templates.txt", common/StarterTemplateList.h); the server's database builder puts them into
// the template database. client/reports/tests/BaoBiaoStarterTemplates_test.cpp builds them anew
// with the reports' (BaoBiaoStarterTemplates.h) and fails when the committed files differ; run it
// with STOCK_WRITE_STARTER_TEMPLATES=1 to write them.
//
// Numbers are printed with the decimals of the settings an account set starts with.

#include "client/documents/DanJuKinds.h"
#include "common/ColsQv.h"
#include "common/StarterTemplateList.h"
#include "platform/report/DefaultTemplate.h"

#include <QList>
#include <QMap>

struct TStarterTemplate {
    TStarterTemplateEntry Entry;  // kind and name
    report::Template Layout;
};

// The company block every starter template opens with.
QString StarterCompanyName();
QString StarterCompanyDetails();

// The entry of the preset table for a preset procedure; throws std::logic_error for another.
const TColPreset& ColPresetOf(TLbzdSetProcedure preset);

// The columns of a preset as a new account set's settings give them.
TCols_qv StarterColumns(TLbzdSetProcedure preset);

// A column of a preset as a template column: addressed by its caption, numbers right-aligned
// with the column's decimals.
report::ColumnDescription StarterColumn(const TColInfo_qv& col);

// The template of one document kind, named and titled with the kind's name.
report::DefaultTemplateSpec DanJuStarterSpec(const TDanJuKindInfo& kind);

// The twelve document kinds' templates, in the order of the kinds table.
QList<TStarterTemplate> DanJuStarterTemplates();

// The files of these templates by file name: "<kind>.fr3" each and the list naming them.
QMap<QString, QByteArray> StarterTemplateFiles(const QList<TStarterTemplate>& templates);

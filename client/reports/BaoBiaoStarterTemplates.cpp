/*
 * Derives a default print template for each report from the report forms themselves instead of a
 * separate list. BaoBiaoStarters creates the forms, reads their configuration and that of their
 * print forms, and BaoBiaoStarterSpec turns each result into a layout description from which the
 * template is generated. Nothing is kept between calls: each one creates the forms again, so it
 * needs a running QApplication.
 */
#include "client/reports/BaoBiaoStarterTemplates.h"

#include "client/core/FormOpener.h"
#include "client/reports/BaoBiaoDaYinBase.h"
#include "client/reports/ReportForms.h"
#include "client/reports/SouZhiTonJiBase.h"
#include "client/reports/TonJiBase.h"

#include <QLabel>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// Statements whose rows do not add up (the lines of the profit statement, the stock of
// different goods): their tables get no total row.
const char* const UntotalledKinds[] = {"YyllTjMb", "SpjcbbMb"};

// The configuration a report's ChuShiZhi leaves on either statistics base.
struct TReportConfig {
    QString MuBanLeiXin;
    // Null when the report names no print form; such a report gets no starter.
    TFrmBaoBiaoDaYinBaseClass DaYinClass = nullptr;
    QString Title;
};

// Runs ChuShiZhi first, since that is what fills the members read here. The two statistics bases
// hold the print class under different names, hence a cast for each; a form on neither base gives
// nullopt.
std::optional<TReportConfig> configOf(TFrmBase& form)
{
    form.ChuShiZhi();
    if (auto* plain = qobject_cast<TFrmTonJiBase*>(&form))
        return TReportConfig{plain->DanJuMuBanName, plain->BaoBiaoDaYinClass, plain->pnl4->text()};
    if (auto* charted = qobject_cast<TFrmSouZhiTonJiBase*>(&form))
        return TReportConfig{charted->DanJuMuBanName, charted->DanJuDaYinClass, charted->pnl4->text()};
    return std::nullopt;
}

// Amounts and quantities add up. A decimal column with another Decimals setting, or a column of
// another type, gets no sum.
bool totalled(const TPresetColumn& column)
{
    return column.Sjlx == sjlxXs
           && (column.Decimals == TPresetDecimals::JinEXiaoSu || column.Decimals == TPresetDecimals::SuLiangXiaoSu);
}

}  // namespace

QList<TBaoBiaoStarter> BaoBiaoStarters()
{
    // A registry of its own, so that listing the reports leaves the current one untouched.
    TFormRegistry registry;
    QStringList classes;
    // Connected before the registration, because the names are gathered from the signal and
    // earlier ones would be missed.
    QObject::connect(&registry, &TFormRegistry::Registered, [&](const QString& name) { classes << name; });
    RegisterReportForms(registry);

    QList<TBaoBiaoStarter> starters;
    for (const QString& name : classes) {
        std::unique_ptr<QDialog> dialog(registry.Create(name, nullptr));
        auto* form = qobject_cast<TFrmBase*>(dialog.get());
        const std::optional<TReportConfig> config = form ? configOf(*form) : std::nullopt;
        if (!config || !config->DaYinClass || config->MuBanLeiXin.isEmpty())
            continue;
        // Several forms may share one template type; the first one registered supplies the
        // starter, and the type stays unique in the list.
        if (std::any_of(starters.begin(), starters.end(), [&](const TBaoBiaoStarter& s) { return s.MuBanLeiXin == config->MuBanLeiXin; }))
            continue;
        // Created only to read the preset and condition fields its creation steps set, and freed
        // at the end of the pass.
        const std::unique_ptr<TFrmBaoBiaoDaYinBase> print(config->DaYinClass(nullptr));
        starters.append({config->MuBanLeiXin, config->Title, config->DaYinClass, print->ZbzdSetPro, print->TiaoJianZiDuan});
    }
    // Sorting by the unique type makes the result independent of the order of registration.
    std::sort(starters.begin(), starters.end(), [](const TBaoBiaoStarter& a, const TBaoBiaoStarter& b) { return a.MuBanLeiXin < b.MuBanLeiXin; });
    return starters;
}

report::DefaultTemplateSpec BaoBiaoStarterSpec(const TBaoBiaoStarter& starter)
{
    report::DefaultTemplateSpec spec;
    spec.name = starter.Title;
    spec.title = starter.Title;
    spec.companyName = StarterCompanyName();
    spec.companyDetails = StarterCompanyDetails();
    spec.headerDataSet = QStringLiteral("统计条件");
    // The conditions in the order of the condition record's table: the period first.
    QList<TTiaoJianZiDuan> conditions = starter.TiaoJianZiDuan;
    // The rank is the position in the condition table. In a table of three, the second field ranks
    // 1 and a field not found ranks 3, so unknown fields go last, and the stable sort keeps them
    // in the report's own order.
    const auto rank = [](const TTiaoJianZiDuan& f) {
        const QList<TTiaoJianZiDuan>& order = TonJiTiaoJianZiDuan();
        const auto at = std::find_if(order.begin(), order.end(), [&](const TTiaoJianZiDuan& o) { return o.Name == f.Name; });
        return std::distance(order.begin(), at);
    };
    std::stable_sort(conditions.begin(), conditions.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    // The alias serves as both field name and caption; a condition without one is not printed.
    for (const TTiaoJianZiDuan& f : conditions)
        if (!f.Alias.isEmpty())
            spec.headerFields << report::ColumnDescription{f.Alias, f.Alias};
    spec.lineDataSet = QStringLiteral("主表");
    const bool untotalled = std::any_of(std::begin(UntotalledKinds), std::end(UntotalledKinds),
                                        [&](const char* kind) { return starter.MuBanLeiXin == QLatin1String(kind); });
    // preset and cols are read with the same index below, so both must hold the same columns in
    // the same order; hidden columns are skipped in the loop, not removed beforehand.
    const TColPreset& preset = ColPresetOf(starter.ZbzdSetPro);
    const TCols_qv cols = StarterColumns(starter.ZbzdSetPro);
    // The columns a grid of the report shows at first, in the preset's order.
    for (size_t i = 0; i < cols.ColInfos.size(); ++i) {
        const TColInfo_qv& col = cols.ColInfos[i];
        if (col.XSFS == lxsBiYin || col.XSFS == lxsYinCang)
            continue;
        report::ColumnDescription c = StarterColumn(col);
        c.sum = !untotalled && totalled(preset.Columns[i]);
        spec.lineColumns << c;
    }
    spec.signatures = {QStringLiteral("制表人"), QStringLiteral("审核人")};
    return spec;
}

QList<TStarterTemplate> BaoBiaoStarterTemplates()
{
    QList<TStarterTemplate> templates;
    for (const TBaoBiaoStarter& starter : BaoBiaoStarters())
        templates.append({{starter.MuBanLeiXin, starter.Title}, report::makeDefaultTemplate(BaoBiaoStarterSpec(starter))});
    return templates;
}

QList<TStarterTemplate> AllStarterTemplates()
{
    // Documents first, then reports, each group in the order of its own list.
    return DanJuStarterTemplates() + BaoBiaoStarterTemplates();
}

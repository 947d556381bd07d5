/*
 * Builds, without running them, the statements that empty the listed tables and put back the
 * starting rows. They must run in list order: the deletes clear bhgz and ygzl before the inserts
 * refill them, and a delete coming later would remove the new rows. The other tables get no rows
 * here.
 */
#include "common/ResetSql.h"

namespace {

struct NumberingRule {
    const char* key;    // stm: the document kind's view
    const char* prefix; // qz
};

// Year of 4 digits, month of 2, no day, sequence of 4.
constexpr char kRuleDigits[] = "4204";

// The default employee's rights string: every place "1", so every right is granted.
constexpr int kDefaultEmployeeRights = 268;

} // namespace

TStrArr_qv ClearAllDataSql()
{
    static const char* const tables[] = {
        "SKDZB", "FKDZB", "cgdzb", "CKPDDZB", "SPCKDZB", "SPCZDZB", "SPRKDZB", "XSDZB", "SPCRKJL",
        "WLDWFL", "WLDWZL", "SPFL", "SPZL", "YGFL", "YGZL", "xtsz", "bhgz",
    };
    static const NumberingRule rules[] = {
        {"cgdzbst", "CGD-"}, {"cgthdzbst", "CTD-"}, {"ckpddzbst", "PDD-"}, {"fkdzbst", "FKD-"},
        {"skdzbst", "SKD-"}, {"spckdzbst", "CKD-"}, {"spczdzbst", "CZD-"}, {"sprkdzbst", "RKD-"},
        {"srdzbst", "SRD-"}, {"xsdzbst", "XSD-"}, {"xsthdzbst", "XTD-"}, {"zcdzbst", "ZCD-"},
    };

    TStrArr_qv sql;
    // Comes before the deletes, as it would match no row once ygzl is emptied.
    sql.append(QStringLiteral("update ygzl set kdl = 0"));
    for (const char* table : tables)
        sql.append(QStringLiteral("delete from ") + QLatin1String(table));
    // One row per document kind; the first carries key cgdzbst, prefix CGD- and digits 4204.
    for (const NumberingRule& rule : rules) {
        sql.append(QStringLiteral("insert into bhgz(stm, qz, bhw) values (")
                   + QuotedStr(QLatin1String(rule.key)) + u',' + QuotedStr(QLatin1String(rule.prefix))
                   + u',' + QuotedStr(QLatin1String(kRuleDigits)) + u')');
    }
    sql.append(QStringLiteral(u"insert into ygzl(id, ygxm, kdl, qx) values (001, '默认员工', 1,")
               + QuotedStr(RepeatStr(QStringLiteral("1"), kDefaultEmployeeRights)) + u')');
    return sql;
}

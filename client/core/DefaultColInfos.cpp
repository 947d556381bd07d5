/*
 * Holds the built-in column layouts of the client's grids as constant tables and copies a chosen
 * one into a TCols_qv. Each layout is an array of TPresetColumn, and STOCK_COL_PRESETS pairs its
 * name with a sort. From that one list, macros build the Presets table, an index for each row and
 * a DefCols procedure for each name, so the three cannot drift apart. A DefCols procedure passes
 * its row and the session's XtszInfo to ApplyColPreset, which writes the sort, then the columns,
 * and asks decimalsOf for each column's decimals at that moment.
 */
#include "client/core/DefaultColInfos.h"

#include "client/core/ClientGlobals.h"

namespace {

using enum TPresetDecimals;
using enum TPresetImport;

// One width for each column of each preset. ApplyColPreset writes it without looking at the old
// value, so a width set earlier is lost when a preset is applied.
constexpr int PresetWidth = 80;

// Puts field and direction inside a call so that the pair can stand as one argument in
// STOCK_COL_PRESETS: the preprocessor protects commas inside parentheses but not inside braces, so
// a bare TPresetSort{"ZTM", "DESC"} would be split in two. Neither text is checked here against
// the preset's columns. The pointers are kept, not the characters, which works because the list
// passes string literals.
constexpr std::optional<TPresetSort> sortOn(const char* field, const char* direction)
{
    return TPresetSort{field, direction};
}
// An empty optional rather than a sort with empty texts: ApplyColPreset tests for it and then
// leaves the sort already in the list alone. SkdCb, FkdCb and the charted statistics use it.
constexpr std::optional<TPresetSort> NoSort = std::nullopt;

// Resolves a column's decimals when the preset is applied, not when the table is built, so
// constant tables can refer to a setting known only at run time. With settings.JinEXiaoSu at 2, a
// column marked JinEXiaoSu gets 2. If the setting then becomes 3, the next application gives 3,
// while a list filled before keeps its 2 until a preset is applied to it again.
int decimalsOf(const TPresetColumn& c, const TXtszInfo& settings)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when TPresetDecimals grows. The enumerators are spelled like the TXtszInfo members they
    // select; the qualified settings.DanJiaXiaoSu is the number, the bare DanJiaXiaoSu the choice.
    switch (c.Decimals) {
    case DanJiaXiaoSu: return settings.DanJiaXiaoSu;
    case SuLiangXiaoSu: return settings.SuLiangXiaoSu;
    case JinEXiaoSu: return settings.JinEXiaoSu;
    case Fixed: break;
    }
    // Reached for Fixed. The number then comes from the table row itself and no setting has a say
    // in it.
    return c.FixedXsws;
}

// The columns of every preset, in display order. A field left out has the default of
// TPresetColumn: text, shown, filled, editable, centred, no decimals, import flag untouched.

// Account-set list of the account-set choice.
constexpr TPresetColumn ZtxzColumns[] = {
    {.DbZdm = "ZTM", .CxXsm = "账套名"},
    {.DbZdm = "ZTDIR", .CxXsm = "账套文件夹"},
    {.DbZdm = "JLRQ", .CxXsm = "建立时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "BZ", .CxXsm = "备注", .Dqfs = taLeftJustify},
};

// Basic data. These write the import flag of every column.
constexpr TPresetColumn SpzlColumns[] = {
    {.DbZdm = "SPMC", .CxXsm = "商品名称", .XSFS = lxsBiXian, .CanInport = On},
    {.DbZdm = "XHGG", .CxXsm = "型号规格", .XSFS = lxsBiXian, .CanInport = On},
    {.DbZdm = "DW", .CxXsm = "单位", .CanInport = On},
    {.DbZdm = "JJ", .CxXsm = "进价", .Sjlx = sjlxXs, .Decimals = DanJiaXiaoSu, .CanInport = On},
    {.DbZdm = "SJ", .CxXsm = "售价", .Sjlx = sjlxXs, .Decimals = DanJiaXiaoSu, .CanInport = On},
    {.DbZdm = "BZ", .CxXsm = "备注", .CanInport = On},
    {.DbZdm = "LBBH", .CxXsm = "类别编号", .XSFS = lxsBiYin, .CanInport = Off},
    {.DbZdm = "JM", .CxXsm = "助记码", .CanInport = On},
    {.DbZdm = "ID", .CxXsm = "ID", .XSFS = lxsBiYin, .CanInport = Off},
    {.DbZdm = "KCS", .CxXsm = "库存", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu, .CanInport = Off},
};

// Eleven columns are On for import and four are Off: LBBH, ID and the two balances YSYE and YFYE.
// The balances are Off although they keep the default display mode, so the import flag cannot be
// derived from XSFS. A new row here has to state CanInport as well; without it the column would
// keep whatever flag the list held at that position before.
constexpr TPresetColumn WldwzlColumns[] = {
    {.DbZdm = "DWMC", .CxXsm = "单位名称", .CanInport = On},
    {.DbZdm = "KHH", .CxXsm = "开户行", .CanInport = On},
    {.DbZdm = "ZH", .CxXsm = "账号", .CanInport = On},
    {.DbZdm = "SH", .CxXsm = "税号", .CanInport = On},
    {.DbZdm = "LXR", .CxXsm = "联系人", .CanInport = On},
    {.DbZdm = "LXDH", .CxXsm = "联系电话", .CanInport = On},
    {.DbZdm = "LXDZ", .CxXsm = "联系地址", .CanInport = On},
    {.DbZdm = "DZYX", .CxXsm = "电子邮箱", .CanInport = On},
    {.DbZdm = "BZ", .CxXsm = "备注", .CanInport = On},
    {.DbZdm = "LBBH", .CxXsm = "类别编号", .XSFS = lxsBiYin, .CanInport = Off},
    {.DbZdm = "JM", .CxXsm = "助记码", .CanInport = On},
    {.DbZdm = "ID", .CxXsm = "ID", .XSFS = lxsBiYin, .CanInport = Off},
    {.DbZdm = "CZ", .CxXsm = "传真", .CanInport = On},
    {.DbZdm = "YSYE", .CxXsm = "应收余额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu, .CanInport = Off},
    {.DbZdm = "YFYE", .CxXsm = "应付余额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu, .CanInport = Off},
};

// Nine columns are On for import and five Off, and in this table the Off ones are exactly those
// marked lxsBiYin, among them the columns captioned 密码 and 权限. The two marks are independent in
// ApplyColPreset, so a further column of that kind needs both written out.
constexpr TPresetColumn YgzlColumns[] = {
    {.DbZdm = "YGXM", .CxXsm = "员工姓名", .CanInport = On},
    {.DbZdm = "XB", .CxXsm = "性别", .CanInport = On},
    {.DbZdm = "CSRQ", .CxXsm = "出生日期", .Sjlx = sjlxRq, .CanInport = On},
    {.DbZdm = "RQRQ", .CxXsm = "入企日期", .Sjlx = sjlxRq, .CanInport = On},
    {.DbZdm = "SFZH", .CxXsm = "身份证号", .CanInport = On},
    {.DbZdm = "SJHM", .CxXsm = "手机号码", .CanInport = On},
    {.DbZdm = "DZYJ", .CxXsm = "电子邮件", .CanInport = On},
    {.DbZdm = "BZ", .CxXsm = "备注", .CanInport = On},
    {.DbZdm = "LBBH", .CxXsm = "类别编号", .XSFS = lxsBiYin, .CanInport = Off},
    {.DbZdm = "JM", .CxXsm = "助记码", .CanInport = On},
    {.DbZdm = "KDL", .CxXsm = "可登录", .Sjlx = sjlxXs, .XSFS = lxsBiYin, .CanInport = Off},
    {.DbZdm = "MM", .CxXsm = "密码", .XSFS = lxsBiYin, .CanInport = Off},
    {.DbZdm = "QX", .CxXsm = "权限", .XSFS = lxsBiYin, .CanInport = Off},
    {.DbZdm = "ID", .CxXsm = "ID", .XSFS = lxsBiYin, .CanInport = Off},
};

// Documents: header (Zb) and line (Cb) presets of each kind.
constexpr TPresetColumn XsdZbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "DDH", .CxXsm = "订单号"},
    {.DbZdm = "WLDWID", .CxXsm = "WLDWID", .XSFS = lxsBiYin},
    {.DbZdm = "DFLXR", .CxXsm = "对方联系人"},
    {.DbZdm = "DFDH", .CxXsm = "对方电话"},
    {.DbZdm = "DFDZ", .CxXsm = "对方地址"},
    {.DbZdm = "JSRID", .CxXsm = "JSRID", .XSFS = lxsBiYin},
    {.DbZdm = "CYDWID", .CxXsm = "CYDWID", .XSFS = lxsBiYin},
    {.DbZdm = "CYR", .CxXsm = "承运人"},
    {.DbZdm = "CYDH", .CxXsm = "承运电话"},
    {.DbZdm = "YDHM", .CxXsm = "运单号码"},
    {.DbZdm = "DJJE", .CxXsm = "单据金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "LRSJ", .CxXsm = "录入时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "LRYID", .CxXsm = "LRYID", .XSFS = lxsBiYin},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "WLXX", .CxXsm = "WLXX", .Sjlx = sjlxLj, .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "SHRID", .CxXsm = "SHRID", .XSFS = lxsBiYin},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "SHSJ", .CxXsm = "审核时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "LRY", .CxXsm = "录入员"},
    {.DbZdm = "SHR", .CxXsm = "审核人"},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "CYDW", .CxXsm = "承运单位"},
    {.DbZdm = "YJJE", .CxXsm = "已收金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YJQ", .CxXsm = "已结清", .Sjlx = sjlxLj},
    {.DbZdm = "WLDWXX", .CxXsm = "WLDWXX", .Sjlx = sjlxLj, .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
};

// The line presets of the goods documents sort on XH ascending, whereas the header presets sort on
// DJBH descending. JE alone sets SFZD and so leaves the editable default, while DJ and SL beside
// it keep it. The three numbers follow three different settings: with DanJiaXiaoSu 4,
// SuLiangXiaoSu 3 and JinEXiaoSu 2, the XSWS of DJ, SL and JE become 4, 3 and 2.
constexpr TPresetColumn XsdCbColumns[] = {
    {.DbZdm = "lsh", .CxXsm = "lsh", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "XH", .CxXsm = "序号", .Sjlx = sjlxZs, .TXfs = ltxBiBuTian},
    {.DbZdm = "SPID", .CxXsm = "SPID", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "SPMC", .CxXsm = "商品名称", .TXfs = ltxBiTian},
    {.DbZdm = "XHGG", .CxXsm = "型号规格", .TXfs = ltxBiTian},
    {.DbZdm = "DW", .CxXsm = "单位", .TXfs = ltxBiTian},
    {.DbZdm = "DJ", .CxXsm = "单价", .Sjlx = sjlxXs, .Decimals = DanJiaXiaoSu, .TXfs = ltxBiTian},
    {.DbZdm = "SL", .CxXsm = "数量", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu, .TXfs = ltxBiTian},
    {.DbZdm = "JE", .CxXsm = "金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu, .TXfs = ltxBiTian, .SFZD = true},
    {.DbZdm = "BZ", .CxXsm = "备注", .TXfs = ltxBiTian},
};

// The same 29 fields in the same order as XsdZb; the one difference is the caption of YJJE, 已退金额
// instead of 已收金额. XsdZb, XsThdZb, CgdZb and CgThdZb are separate arrays, so a field added to one
// of them does not reach the other three.
constexpr TPresetColumn XsThdZbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "DDH", .CxXsm = "订单号"},
    {.DbZdm = "WLDWID", .CxXsm = "WLDWID", .XSFS = lxsBiYin},
    {.DbZdm = "DFLXR", .CxXsm = "对方联系人"},
    {.DbZdm = "DFDH", .CxXsm = "对方电话"},
    {.DbZdm = "DFDZ", .CxXsm = "对方地址"},
    {.DbZdm = "JSRID", .CxXsm = "JSRID", .XSFS = lxsBiYin},
    {.DbZdm = "CYDWID", .CxXsm = "CYDWID", .XSFS = lxsBiYin},
    {.DbZdm = "CYR", .CxXsm = "承运人"},
    {.DbZdm = "CYDH", .CxXsm = "承运电话"},
    {.DbZdm = "YDHM", .CxXsm = "运单号码"},
    {.DbZdm = "DJJE", .CxXsm = "单据金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "LRSJ", .CxXsm = "录入时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "LRYID", .CxXsm = "LRYID", .XSFS = lxsBiYin},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "WLXX", .CxXsm = "WLXX", .Sjlx = sjlxLj, .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "SHRID", .CxXsm = "SHRID", .XSFS = lxsBiYin},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "SHSJ", .CxXsm = "审核时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "LRY", .CxXsm = "录入员"},
    {.DbZdm = "SHR", .CxXsm = "审核人"},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "CYDW", .CxXsm = "承运单位"},
    {.DbZdm = "YJJE", .CxXsm = "已退金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YJQ", .CxXsm = "已结清", .Sjlx = sjlxLj},
    {.DbZdm = "WLDWXX", .CxXsm = "WLDWXX", .Sjlx = sjlxLj, .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
};

// The ten fields of XsdCb with SPID moved from third place to last. That shifts the columns
// between them: SPMC has index 2 here and index 3 there, so a position taken from one of the two
// presets does not fit the other.
constexpr TPresetColumn XsThdCbColumns[] = {
    {.DbZdm = "lsh", .CxXsm = "lsh", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "XH", .CxXsm = "序号", .Sjlx = sjlxZs, .TXfs = ltxBiBuTian},
    {.DbZdm = "SPMC", .CxXsm = "商品名称", .TXfs = ltxBiTian},
    {.DbZdm = "XHGG", .CxXsm = "型号规格", .TXfs = ltxBiTian},
    {.DbZdm = "DW", .CxXsm = "单位", .TXfs = ltxBiTian},
    {.DbZdm = "DJ", .CxXsm = "单价", .Sjlx = sjlxXs, .Decimals = DanJiaXiaoSu, .TXfs = ltxBiTian},
    {.DbZdm = "SL", .CxXsm = "数量", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu, .TXfs = ltxBiTian},
    {.DbZdm = "JE", .CxXsm = "金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu, .TXfs = ltxBiTian, .SFZD = true},
    {.DbZdm = "BZ", .CxXsm = "备注", .TXfs = ltxBiTian},
    {.DbZdm = "SPID", .CxXsm = "SPID", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
};

// The fields of XsdZb again, with YJJE captioned 已付金额. LSH, WLXX and WLDWXX combine lxsBiYin with
// ltxBiBuTian, while the other lxsBiYin columns, WLDWID, JSRID, CYDWID, LRYID and SHRID, leave
// TXfs at its default.
constexpr TPresetColumn CgdZbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "DDH", .CxXsm = "订单号"},
    {.DbZdm = "WLDWID", .CxXsm = "WLDWID", .XSFS = lxsBiYin},
    {.DbZdm = "DFLXR", .CxXsm = "对方联系人"},
    {.DbZdm = "DFDH", .CxXsm = "对方电话"},
    {.DbZdm = "DFDZ", .CxXsm = "对方地址"},
    {.DbZdm = "JSRID", .CxXsm = "JSRID", .XSFS = lxsBiYin},
    {.DbZdm = "CYDWID", .CxXsm = "CYDWID", .XSFS = lxsBiYin},
    {.DbZdm = "CYR", .CxXsm = "承运人"},
    {.DbZdm = "CYDH", .CxXsm = "承运电话"},
    {.DbZdm = "YDHM", .CxXsm = "运单号码"},
    {.DbZdm = "DJJE", .CxXsm = "单据金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "LRSJ", .CxXsm = "录入时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "LRYID", .CxXsm = "LRYID", .XSFS = lxsBiYin},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "WLXX", .CxXsm = "WLXX", .Sjlx = sjlxLj, .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "SHRID", .CxXsm = "SHRID", .XSFS = lxsBiYin},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "SHSJ", .CxXsm = "审核时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "LRY", .CxXsm = "录入员"},
    {.DbZdm = "SHR", .CxXsm = "审核人"},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "CYDW", .CxXsm = "承运单位"},
    {.DbZdm = "YJJE", .CxXsm = "已付金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YJQ", .CxXsm = "已结清", .Sjlx = sjlxLj},
    {.DbZdm = "WLDWXX", .CxXsm = "WLDWXX", .Sjlx = sjlxLj, .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
};

// Nine columns: XsThdCb without its closing SPID. The first field is written lsh in lower case, as
// in XsdCb and XsThdCb, and ApplyColPreset copies the spelling unchanged, so a case-sensitive
// search has to use the same form.
constexpr TPresetColumn CgdCbColumns[] = {
    {.DbZdm = "lsh", .CxXsm = "lsh", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "XH", .CxXsm = "序号", .Sjlx = sjlxZs, .TXfs = ltxBiBuTian},
    {.DbZdm = "SPMC", .CxXsm = "商品名称", .TXfs = ltxBiTian},
    {.DbZdm = "XHGG", .CxXsm = "型号规格", .TXfs = ltxBiTian},
    {.DbZdm = "DW", .CxXsm = "单位", .TXfs = ltxBiTian},
    {.DbZdm = "DJ", .CxXsm = "单价", .Sjlx = sjlxXs, .Decimals = DanJiaXiaoSu, .TXfs = ltxBiTian},
    {.DbZdm = "SL", .CxXsm = "数量", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu, .TXfs = ltxBiTian},
    {.DbZdm = "JE", .CxXsm = "金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu, .TXfs = ltxBiTian, .SFZD = true},
    {.DbZdm = "BZ", .CxXsm = "备注", .TXfs = ltxBiTian},
};

// Row for row the same as XsThdZb, including the caption 已退金额. The array is needed all the same,
// because STOCK_PRESET_ROW finds a preset's columns by pasting "Columns" to its name and so looks
// for CgThdZbColumns.
constexpr TPresetColumn CgThdZbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "DDH", .CxXsm = "订单号"},
    {.DbZdm = "WLDWID", .CxXsm = "WLDWID", .XSFS = lxsBiYin},
    {.DbZdm = "DFLXR", .CxXsm = "对方联系人"},
    {.DbZdm = "DFDH", .CxXsm = "对方电话"},
    {.DbZdm = "DFDZ", .CxXsm = "对方地址"},
    {.DbZdm = "JSRID", .CxXsm = "JSRID", .XSFS = lxsBiYin},
    {.DbZdm = "CYDWID", .CxXsm = "CYDWID", .XSFS = lxsBiYin},
    {.DbZdm = "CYR", .CxXsm = "承运人"},
    {.DbZdm = "CYDH", .CxXsm = "承运电话"},
    {.DbZdm = "YDHM", .CxXsm = "运单号码"},
    {.DbZdm = "DJJE", .CxXsm = "单据金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "LRSJ", .CxXsm = "录入时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "LRYID", .CxXsm = "LRYID", .XSFS = lxsBiYin},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "WLXX", .CxXsm = "WLXX", .Sjlx = sjlxLj, .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "SHRID", .CxXsm = "SHRID", .XSFS = lxsBiYin},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "SHSJ", .CxXsm = "审核时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "LRY", .CxXsm = "录入员"},
    {.DbZdm = "SHR", .CxXsm = "审核人"},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "CYDW", .CxXsm = "承运单位"},
    {.DbZdm = "YJJE", .CxXsm = "已退金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YJQ", .CxXsm = "已结清", .Sjlx = sjlxLj},
    {.DbZdm = "WLDWXX", .CxXsm = "WLDWXX", .Sjlx = sjlxLj, .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
};

// Differs from CgdCb in the first row only, where field and caption are LSH in upper case.
constexpr TPresetColumn CgThdCbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "XH", .CxXsm = "序号", .Sjlx = sjlxZs, .TXfs = ltxBiBuTian},
    {.DbZdm = "SPMC", .CxXsm = "商品名称", .TXfs = ltxBiTian},
    {.DbZdm = "XHGG", .CxXsm = "型号规格", .TXfs = ltxBiTian},
    {.DbZdm = "DW", .CxXsm = "单位", .TXfs = ltxBiTian},
    {.DbZdm = "DJ", .CxXsm = "单价", .Sjlx = sjlxXs, .Decimals = DanJiaXiaoSu, .TXfs = ltxBiTian},
    {.DbZdm = "SL", .CxXsm = "数量", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu, .TXfs = ltxBiTian},
    {.DbZdm = "JE", .CxXsm = "金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu, .TXfs = ltxBiTian, .SFZD = true},
    {.DbZdm = "BZ", .CxXsm = "备注", .TXfs = ltxBiTian},
};

// Three amounts, SSJE, DZJE and JMJE, stand where the sales and purchase headers have the single
// DJJE, and all three follow JinEXiaoSu. WLDW, JSR, LRY and SHR each have a partner field ending
// in ID; the partners are marked lxsBiYin and the names are not.
constexpr TPresetColumn SkdZbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "WLDWID", .CxXsm = "WLDWID", .XSFS = lxsBiYin},
    {.DbZdm = "JSRID", .CxXsm = "JSRID", .XSFS = lxsBiYin},
    {.DbZdm = "SSJE", .CxXsm = "实收金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "DZJE", .CxXsm = "销账金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "JMJE", .CxXsm = "优惠金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "LRSJ", .CxXsm = "录入时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "LRYID", .CxXsm = "LRYID", .XSFS = lxsBiYin},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "SHR", .CxXsm = "审核人"},
    {.DbZdm = "SHRID", .CxXsm = "SHRID", .XSFS = lxsBiYin},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "SHSJ", .CxXsm = "审核时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "LRY", .CxXsm = "录入员"},
};

// Has NoSort, unlike the line presets of the goods documents, so XH is present but the preset does
// not order by it. SKJE keeps the editable default, while DJLX2, DJJE, YJJE and YJYE set SFZD and
// lose it. DJLX and DJLX2 are a pair: DJLX has the type sjlxZs and the mark lxsBiYin, DJLX2 is
// plain text with the caption 单据类型.
constexpr TPresetColumn SkdCbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "XSDLSH", .CxXsm = "XSDLSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "SKJE", .CxXsm = "本次收款", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu, .TXfs = ltxBiTian},
    {.DbZdm = "BZ", .CxXsm = "备注", .TXfs = ltxBiTian},
    {.DbZdm = "XH", .CxXsm = "序号", .Sjlx = sjlxZs, .TXfs = ltxBiBuTian},
    {.DbZdm = "XSDH", .CxXsm = "业务单号", .TXfs = ltxBiTian},
    {.DbZdm = "DJLX2", .CxXsm = "单据类型", .TXfs = ltxBiTian, .SFZD = true},
    {.DbZdm = "DJJE", .CxXsm = "应收金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu, .XSFS = lxsBiYin, .TXfs = ltxBiTian, .SFZD = true},
    {.DbZdm = "YJJE", .CxXsm = "已收金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu, .XSFS = lxsBiYin, .TXfs = ltxBiTian, .SFZD = true},
    {.DbZdm = "YJYE", .CxXsm = "应收余额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu, .XSFS = lxsBiYin, .TXfs = ltxBiTian, .SFZD = true},
    {.DbZdm = "DJLX", .CxXsm = "DJLX", .Sjlx = sjlxZs, .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
};

// SkdZb with one column exchanged: the fifth is SFJE, captioned 实付金额, instead of SSJE. The other
// 17 columns agree, so code serving both kinds has to switch the field name for this amount alone.
constexpr TPresetColumn FkdZbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "WLDWID", .CxXsm = "WLDWID", .XSFS = lxsBiYin},
    {.DbZdm = "JSRID", .CxXsm = "JSRID", .XSFS = lxsBiYin},
    {.DbZdm = "SFJE", .CxXsm = "实付金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "DZJE", .CxXsm = "销账金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "JMJE", .CxXsm = "优惠金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "LRSJ", .CxXsm = "录入时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "LRYID", .CxXsm = "LRYID", .XSFS = lxsBiYin},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "SHR", .CxXsm = "审核人"},
    {.DbZdm = "SHRID", .CxXsm = "SHRID", .XSFS = lxsBiYin},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "SHSJ", .CxXsm = "审核时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "LRY", .CxXsm = "录入员"},
};

// Matches SkdCb position by position, with three fields renamed: CGDLSH for XSDLSH, FKJE for SKJE
// and CGDH for XSDH. DJJE, YJJE and YJYE keep their names and change only their captions, for
// example from 应收金额 to 应付金额, so the same field name carries a receivable in one preset and a
// payable in the other.
constexpr TPresetColumn FkdCbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "CGDLSH", .CxXsm = "业务流水号", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "FKJE", .CxXsm = "本次付款", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu, .TXfs = ltxBiTian},
    {.DbZdm = "BZ", .CxXsm = "备注", .TXfs = ltxBiTian},
    {.DbZdm = "XH", .CxXsm = "序号", .Sjlx = sjlxZs, .TXfs = ltxBiBuTian},
    {.DbZdm = "CGDH", .CxXsm = "业务单号", .TXfs = ltxBiTian},
    {.DbZdm = "DJLX2", .CxXsm = "单据类型", .TXfs = ltxBiTian, .SFZD = true},
    {.DbZdm = "DJJE", .CxXsm = "应付金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu, .XSFS = lxsBiYin, .TXfs = ltxBiTian, .SFZD = true},
    {.DbZdm = "YJJE", .CxXsm = "已付金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu, .XSFS = lxsBiYin, .TXfs = ltxBiTian, .SFZD = true},
    {.DbZdm = "YJYE", .CxXsm = "应付余额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu, .XSFS = lxsBiYin, .TXfs = ltxBiTian, .SFZD = true},
    {.DbZdm = "DJLX", .CxXsm = "DJLX", .Sjlx = sjlxZs, .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
};

// A header without WLDW and without amounts. No column names a decimals setting, so a change of
// the settings leaves this preset's result as it was.
constexpr TPresetColumn SpCkdZbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "流水号", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "JSRID", .CxXsm = "JSRID", .XSFS = lxsBiYin},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "LRSJ", .CxXsm = "录入时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "LRYID", .CxXsm = "LRYID", .XSFS = lxsBiYin},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "CKSM", .CxXsm = "出库说明"},
    {.DbZdm = "SHRID", .CxXsm = "SHRID", .XSFS = lxsBiYin},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "SHSJ", .CxXsm = "审核时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "LRY", .CxXsm = "录入员"},
    {.DbZdm = "SHR", .CxXsm = "审核人"},
};

// SL is the one column tied to a decimals setting. With no JE in the table no row sets SFZD, so
// each column keeps the editable default, unlike in the sales and purchase lines.
constexpr TPresetColumn SpCkdCbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "XH", .CxXsm = "序号", .Sjlx = sjlxZs, .TXfs = ltxBiBuTian},
    {.DbZdm = "SPMC", .CxXsm = "商品名称", .TXfs = ltxBiTian},
    {.DbZdm = "XHGG", .CxXsm = "型号规格", .TXfs = ltxBiTian},
    {.DbZdm = "DW", .CxXsm = "单位", .TXfs = ltxBiTian},
    {.DbZdm = "SL", .CxXsm = "数量", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu, .TXfs = ltxBiTian},
    {.DbZdm = "BZ", .CxXsm = "备注", .TXfs = ltxBiTian},
};

// SpCkdZb with RKSM, captioned 入库说明, in eighth place instead of CKSM; the other 13 columns are
// equal.
constexpr TPresetColumn SpRkdZbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "流水号", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "JSRID", .CxXsm = "JSRID", .XSFS = lxsBiYin},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "LRSJ", .CxXsm = "录入时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "LRYID", .CxXsm = "LRYID", .XSFS = lxsBiYin},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "RKSM", .CxXsm = "入库说明"},
    {.DbZdm = "SHRID", .CxXsm = "SHRID", .XSFS = lxsBiYin},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "SHSJ", .CxXsm = "审核时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "LRY", .CxXsm = "录入员"},
    {.DbZdm = "SHR", .CxXsm = "审核人"},
};

// Holds the same seven rows as SpCkdCb. The arrays are independent, so a change meant for both
// kinds of document has to be made in both.
constexpr TPresetColumn SpRkdCbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "XH", .CxXsm = "序号", .Sjlx = sjlxZs, .TXfs = ltxBiBuTian},
    {.DbZdm = "SPMC", .CxXsm = "商品名称", .TXfs = ltxBiTian},
    {.DbZdm = "XHGG", .CxXsm = "型号规格", .TXfs = ltxBiTian},
    {.DbZdm = "DW", .CxXsm = "单位", .TXfs = ltxBiTian},
    {.DbZdm = "SL", .CxXsm = "数量", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu, .TXfs = ltxBiTian},
    {.DbZdm = "BZ", .CxXsm = "备注", .TXfs = ltxBiTian},
};

// The third header of this shape: PDSM takes the eighth place that CKSM and RKSM have in SpCkdZb
// and SpRkdZb. Code that wants this text by field name needs the name for each kind, though its
// index is 7 in all three.
constexpr TPresetColumn CkPddZbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "流水号", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "JSRID", .CxXsm = "JSRID", .XSFS = lxsBiYin},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "LRSJ", .CxXsm = "录入时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "LRYID", .CxXsm = "LRYID", .XSFS = lxsBiYin},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "PDSM", .CxXsm = "盘点说明"},
    {.DbZdm = "SHRID", .CxXsm = "SHRID", .XSFS = lxsBiYin},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "SHSJ", .CxXsm = "审核时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "LRY", .CxXsm = "录入员"},
    {.DbZdm = "SHR", .CxXsm = "审核人"},
};

// The quantity field is SYSL, captioned 损溢数量, where the two stock line presets above have SL, so a
// lookup by the name SL finds nothing here. Its decimals still come from SuLiangXiaoSu.
constexpr TPresetColumn CkPddCbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "XH", .CxXsm = "序号", .Sjlx = sjlxZs, .TXfs = ltxBiBuTian},
    {.DbZdm = "SPMC", .CxXsm = "商品名称", .TXfs = ltxBiTian},
    {.DbZdm = "XHGG", .CxXsm = "型号规格", .TXfs = ltxBiTian},
    {.DbZdm = "DW", .CxXsm = "单位", .TXfs = ltxBiTian},
    {.DbZdm = "SYSL", .CxXsm = "损溢数量", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu, .TXfs = ltxBiTian},
    {.DbZdm = "BZ", .CxXsm = "备注", .TXfs = ltxBiTian},
};

// Thirteen columns, one fewer than the three stock headers above, as there is no explanation
// column. SHR moves from the end into the freed index 7, so SHRID, YSH, SHSJ, JSR and LRY stay at
// indexes 8 to 12 as in the other three.
constexpr TPresetColumn SpCzdZbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "流水号", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "JSRID", .CxXsm = "JSRID", .XSFS = lxsBiYin},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "LRSJ", .CxXsm = "录入时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "LRYID", .CxXsm = "LRYID", .XSFS = lxsBiYin},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "SHR", .CxXsm = "审核人"},
    {.DbZdm = "SHRID", .CxXsm = "SHRID", .XSFS = lxsBiYin},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "SHSJ", .CxXsm = "审核时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "LRY", .CxXsm = "录入员"},
};

// The LX row is the one place in these tables that writes FixedXsws; decimalsOf reads that value
// only when the column names no setting. LX carries both lxsBiYin and ltxBiBuTian, while FX,
// captioned 方向, has ltxBiBuTian alone, the same combination as XH.
constexpr TPresetColumn SpCzdCbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "lsh", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "XH", .CxXsm = "序号", .Sjlx = sjlxZs, .TXfs = ltxBiBuTian},
    {.DbZdm = "SPMC", .CxXsm = "商品名称", .TXfs = ltxBiTian},
    {.DbZdm = "XHGG", .CxXsm = "型号规格", .TXfs = ltxBiTian},
    {.DbZdm = "DW", .CxXsm = "单位", .TXfs = ltxBiTian},
    {.DbZdm = "SL", .CxXsm = "数量", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu, .TXfs = ltxBiTian},
    {.DbZdm = "LX", .CxXsm = "LX", .Sjlx = sjlxZs, .FixedXsws = 0, .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "BZ", .CxXsm = "备注", .TXfs = ltxBiTian},
    {.DbZdm = "FX", .CxXsm = "方向", .TXfs = ltxBiBuTian},
};

// Other income and expense: one grid, one preset.
constexpr TPresetColumn SrdZbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "流水号", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "WLDWID", .CxXsm = "WLDWID", .XSFS = lxsBiYin},
    {.DbZdm = "JSRID", .CxXsm = "JSRID", .XSFS = lxsBiYin},
    {.DbZdm = "DJJE", .CxXsm = "单据金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "LRSJ", .CxXsm = "录入时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "LRYID", .CxXsm = "LRYID", .XSFS = lxsBiYin},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "YJQ", .CxXsm = "已结清", .Sjlx = sjlxLj},
    {.DbZdm = "SHRID", .CxXsm = "SHRID", .XSFS = lxsBiYin},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "SHSJ", .CxXsm = "审核时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "LRY", .CxXsm = "录入员"},
    {.DbZdm = "SHR", .CxXsm = "审核人"},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "YJJE", .CxXsm = "已收金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// The same 18 fields in the same order as SrdZb, with YJJE captioned 已付金额 instead of 已收金额. Neither
// has a Cb partner in STOCK_COL_PRESETS.
constexpr TPresetColumn ZcdZbColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "流水号", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "WLDWID", .CxXsm = "WLDWID", .XSFS = lxsBiYin},
    {.DbZdm = "JSRID", .CxXsm = "JSRID", .XSFS = lxsBiYin},
    {.DbZdm = "DJJE", .CxXsm = "单据金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "LRSJ", .CxXsm = "录入时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "LRYID", .CxXsm = "LRYID", .XSFS = lxsBiYin},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "YJQ", .CxXsm = "已结清", .Sjlx = sjlxLj},
    {.DbZdm = "SHRID", .CxXsm = "SHRID", .XSFS = lxsBiYin},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "SHSJ", .CxXsm = "审核时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "LRY", .CxXsm = "录入员"},
    {.DbZdm = "SHR", .CxXsm = "审核人"},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "YJJE", .CxXsm = "已付金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// Document pickers.
constexpr TPresetColumn YsdjXzColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "DDH", .CxXsm = "订单号"},
    {.DbZdm = "WLDWID", .CxXsm = "WLDWID", .XSFS = lxsBiYin},
    {.DbZdm = "JSRID", .CxXsm = "JSRID", .XSFS = lxsBiYin},
    {.DbZdm = "DJJE", .CxXsm = "单据金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YJJE", .CxXsm = "已收金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YJYE", .CxXsm = "应收余额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "DJLX2", .CxXsm = "单据类型"},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "DJLX", .CxXsm = "单据类型", .Sjlx = sjlxZs, .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
};

// Repeats YsdjXz with the captions of YJJE and YJYE turned from receivable to payable. DJLX2 and
// DJLX share the caption 单据类型, so a search by caption is ambiguous and DbZdm has to tell them
// apart; DJLX is the one marked lxsBiYin.
constexpr TPresetColumn YfdjXzColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "DDH", .CxXsm = "订单号"},
    {.DbZdm = "WLDWID", .CxXsm = "WLDWID", .XSFS = lxsBiYin},
    {.DbZdm = "JSRID", .CxXsm = "JSRID", .XSFS = lxsBiYin},
    {.DbZdm = "DJJE", .CxXsm = "单据金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YJJE", .CxXsm = "已付金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YJYE", .CxXsm = "应付余额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "DJLX2", .CxXsm = "单据类型"},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "DJLX", .CxXsm = "单据类型", .Sjlx = sjlxZs, .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
};

// Reports.
constexpr TPresetColumn YsJsdzColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "DDH", .CxXsm = "订单号"},
    {.DbZdm = "WLDWID", .CxXsm = "WLDWID", .XSFS = lxsBiYin},
    {.DbZdm = "DJJE", .CxXsm = "单据金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YJJE", .CxXsm = "已收金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YJYE", .CxXsm = "应收余额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "YJQ", .CxXsm = "已结清", .Sjlx = sjlxLj},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "DJLX", .CxXsm = "DJLX", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJLX2", .CxXsm = "单据类型", .XSFS = lxsBiXian},
};

// The fields of YsJsdz in the same order, with other captions for LSH, YJJE and YJYE. DJLX keeps
// the default text type here, whereas the picker YfdjXz gives it sjlxZs, so the two layouts treat
// the same field name differently. DJLX2 is marked lxsBiXian instead of keeping the default
// display mode.
constexpr TPresetColumn YfJsdzColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "流水号", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "DDH", .CxXsm = "订单号"},
    {.DbZdm = "WLDWID", .CxXsm = "WLDWID", .XSFS = lxsBiYin},
    {.DbZdm = "DJJE", .CxXsm = "单据金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YJJE", .CxXsm = "已付金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YJYE", .CxXsm = "应付余额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "YJQ", .CxXsm = "已结清", .Sjlx = sjlxLj},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "DJLX", .CxXsm = "DJLX", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJLX2", .CxXsm = "单据类型", .XSFS = lxsBiXian},
};

// Shows the balances YSYE and YFYE that Wldwzl marks Off for import. Here CanInport is not given,
// so the flags the list holds at these positions stay as they are.
constexpr TPresetColumn YsYfTjColumns[] = {
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "YSYE", .CxXsm = "应收余额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YFYE", .CxXsm = "应付余额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// Joins header fields such as DJBH, YWRQ and WLDW with line fields such as XH, SPMC and SL in one
// flat row. The preset's sort names DJBH alone, so it says nothing about the order of the lines
// within one document. JE does not set SFZD here, unlike in the document line presets.
constexpr TPresetColumn XsMxDzColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "DDH", .CxXsm = "订单号"},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "DJLX", .CxXsm = "DJLX", .XSFS = lxsBiYin},
    {.DbZdm = "XH", .CxXsm = "序号", .Sjlx = sjlxZs},
    {.DbZdm = "SPMC", .CxXsm = "商品名称"},
    {.DbZdm = "XHGG", .CxXsm = "型号规格"},
    {.DbZdm = "DW", .CxXsm = "单位"},
    {.DbZdm = "DJ", .CxXsm = "单价", .Sjlx = sjlxXs, .Decimals = DanJiaXiaoSu},
    {.DbZdm = "SL", .CxXsm = "数量", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu},
    {.DbZdm = "JE", .CxXsm = "金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "DJLX2", .CxXsm = "单据类型"},
};

// One column fewer than XsMxDz: DDH is absent and DJLX2 takes its place at index 3 instead of
// standing last. The columns from YSH to JSR therefore have the same indexes, 4 to 15, in both
// presets.
constexpr TPresetColumn CgMxDzColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "流水号", .XSFS = lxsBiYin},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "DJLX2", .CxXsm = "单据类型"},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "DJLX", .CxXsm = "DJLX", .XSFS = lxsBiYin},
    {.DbZdm = "XH", .CxXsm = "序号", .Sjlx = sjlxZs},
    {.DbZdm = "SPMC", .CxXsm = "商品名称"},
    {.DbZdm = "XHGG", .CxXsm = "型号规格"},
    {.DbZdm = "DW", .CxXsm = "单位"},
    {.DbZdm = "DJ", .CxXsm = "单价", .Sjlx = sjlxXs, .Decimals = DanJiaXiaoSu},
    {.DbZdm = "SL", .CxXsm = "数量", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu},
    {.DbZdm = "JE", .CxXsm = "金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
};

// SkdZb without WLDWID, JSRID, LRYID and SHRID, which leaves 18 - 4 = 14 columns in unchanged
// order. A row laid out by this preset carries the names of partner and staff but no column for
// their ids. LSH keeps lxsBiYin and drops the ltxBiBuTian it has there.
constexpr TPresetColumn SkDjDzColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "SSJE", .CxXsm = "实收金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "DZJE", .CxXsm = "销账金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "JMJE", .CxXsm = "优惠金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "LRSJ", .CxXsm = "录入时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "SHR", .CxXsm = "审核人"},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "SHSJ", .CxXsm = "审核时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "LRY", .CxXsm = "录入员"},
};

// Relates to FkdZb as SkDjDz does to SkdZb: the same four ID columns are left out. Compared with
// SkDjDz only index 2 differs, SFJE here and SSJE there.
constexpr TPresetColumn FkDjDzColumns[] = {
    {.DbZdm = "LSH", .CxXsm = "LSH", .XSFS = lxsBiYin},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "SFJE", .CxXsm = "实付金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "DZJE", .CxXsm = "销账金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "JMJE", .CxXsm = "优惠金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "LRSJ", .CxXsm = "录入时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "BZ", .CxXsm = "备注"},
    {.DbZdm = "SHR", .CxXsm = "审核人"},
    {.DbZdm = "YSH", .CxXsm = "已审核", .Sjlx = sjlxLj},
    {.DbZdm = "SHSJ", .CxXsm = "审核时间", .Sjlx = sjlxRqsj},
    {.DbZdm = "WLDW", .CxXsm = "往来单位"},
    {.DbZdm = "JSR", .CxXsm = "经手人"},
    {.DbZdm = "LRY", .CxXsm = "录入员"},
};

// The sort is on SPMC, the eighth column, not on the document number that comes first in view, so
// rows with the same product name come together. BDS, captioned 库存变动, is the one column that
// follows a decimals setting. SPID, DJLSH and DJLX carry both lxsBiYin and ltxBiBuTian.
constexpr TPresetColumn SpCrkTjColumns[] = {
    {.DbZdm = "SPID", .CxXsm = "SPID", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJLSH", .CxXsm = "DJLSH", .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJBH", .CxXsm = "单据编号"},
    {.DbZdm = "YWRQ", .CxXsm = "业务日期", .Sjlx = sjlxRq},
    {.DbZdm = "DJLX", .CxXsm = "DJLX", .Sjlx = sjlxZs, .XSFS = lxsBiYin, .TXfs = ltxBiBuTian},
    {.DbZdm = "DJLX2", .CxXsm = "单据类型"},
    {.DbZdm = "BDS", .CxXsm = "库存变动", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu},
    {.DbZdm = "SPMC", .CxXsm = "商品名称"},
    {.DbZdm = "XHGG", .CxXsm = "型号规格"},
    {.DbZdm = "DW", .CxXsm = "单位"},
};

// Charted statistics; none of them has a sort.
constexpr TPresetColumn SkQkTjAnSjColumns[] = {
    {.DbZdm = "RQ", .CxXsm = "日期", .XSFS = lxsBiXian},
    {.DbZdm = "SSJE1", .CxXsm = "实收金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "DZJE1", .CxXsm = "销账金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "JMJE1", .CxXsm = "优惠金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// The amounts of SkQkTjAnSj under another leading column. In each charted preset the leading
// column carries lxsBiXian and the figures do not. The field here is DWM, although its caption
// 往来单位 belongs to WLDW in the document presets.
constexpr TPresetColumn SkQkTjAnDwColumns[] = {
    {.DbZdm = "DWM", .CxXsm = "往来单位", .XSFS = lxsBiXian},
    {.DbZdm = "SSJE1", .CxXsm = "实收金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "DZJE1", .CxXsm = "销账金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "JMJE1", .CxXsm = "优惠金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// The amount fields end in 1, SSJE1 and not SSJE as in SkdZb, so the field names of the receipt
// header cannot be used to find them.
constexpr TPresetColumn SkQkTjAnJsrColumns[] = {
    {.DbZdm = "JSR", .CxXsm = "经手人", .XSFS = lxsBiXian},
    {.DbZdm = "SSJE1", .CxXsm = "实收金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "DZJE1", .CxXsm = "销账金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "JMJE1", .CxXsm = "优惠金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// RQ gives no Sjlx and so gets the default text type, although its caption is 日期; the YWRQ columns
// of the documents are set to sjlxRq instead.
constexpr TPresetColumn FkQkTjAnSjColumns[] = {
    {.DbZdm = "RQ", .CxXsm = "日期", .XSFS = lxsBiXian},
    {.DbZdm = "SFJE1", .CxXsm = "实付金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "DZJE1", .CxXsm = "销账金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "JMJE1", .CxXsm = "优惠金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// SFJE1 replaces the SSJE1 of the receipt statistics, while DZJE1 and JMJE1 keep both name and
// caption. Those two alone do not show whether a row is about receipts or payments.
constexpr TPresetColumn FkQkTjAnDwColumns[] = {
    {.DbZdm = "DWM", .CxXsm = "往来单位", .XSFS = lxsBiXian},
    {.DbZdm = "SFJE1", .CxXsm = "实付金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "DZJE1", .CxXsm = "销账金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "JMJE1", .CxXsm = "优惠金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// Differs from FkQkTjAnSj and FkQkTjAnDw in its first row only; a new amount for the payment
// statistics has to be added to all three tables.
constexpr TPresetColumn FkQkTjAnJsrColumns[] = {
    {.DbZdm = "JSR", .CxXsm = "经手人", .XSFS = lxsBiXian},
    {.DbZdm = "SFJE1", .CxXsm = "实付金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "DZJE1", .CxXsm = "销账金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
    {.DbZdm = "JMJE1", .CxXsm = "优惠金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// One amount, SRJE, instead of the three of the receipt and payment statistics. Applied to a list
// that had four columns, it leaves two, because ApplyColPreset resizes the list to the preset.
constexpr TPresetColumn SrQkTjAnSjColumns[] = {
    {.DbZdm = "RQ", .CxXsm = "日期", .XSFS = lxsBiXian},
    {.DbZdm = "SRJE", .CxXsm = "应收金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// The partner field is DWM, as in the receipt and payment statistics by partner.
constexpr TPresetColumn SrQkTjAnDwColumns[] = {
    {.DbZdm = "DWM", .CxXsm = "往来单位", .XSFS = lxsBiXian},
    {.DbZdm = "SRJE", .CxXsm = "应收金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// JSR is the leading field in each of the four statistics by handler, so one name finds it in all
// of them.
constexpr TPresetColumn SrQkTjAnJsrColumns[] = {
    {.DbZdm = "JSR", .CxXsm = "经手人", .XSFS = lxsBiXian},
    {.DbZdm = "SRJE", .CxXsm = "应收金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// The amount field is ZCJE, captioned 应付金额, in the place where the three SrQkTj presets have SRJE.
constexpr TPresetColumn ZcQkTjAnSjColumns[] = {
    {.DbZdm = "RQ", .CxXsm = "日期", .XSFS = lxsBiXian},
    {.DbZdm = "ZCJE", .CxXsm = "应付金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// Shares its leading row with SrQkTjAnDw; the amount row alone tells the two apart.
constexpr TPresetColumn ZcQkTjAnDwColumns[] = {
    {.DbZdm = "DWM", .CxXsm = "往来单位", .XSFS = lxsBiXian},
    {.DbZdm = "ZCJE", .CxXsm = "应付金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// The last of the three ZcQkTj layouts, which differ from each other in the leading row only.
constexpr TPresetColumn ZcQkTjAnJsrColumns[] = {
    {.DbZdm = "JSR", .CxXsm = "经手人", .XSFS = lxsBiXian},
    {.DbZdm = "ZCJE", .CxXsm = "应付金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// The figures mix settings: ZSL follows SuLiangXiaoSu and ZJE follows JinEXiaoSu, so with 3 and 2
// they get XSWS 3 and 2.
constexpr TPresetColumn SpXsQkTjAnSjColumns[] = {
    {.DbZdm = "RQ", .CxXsm = "日期", .XSFS = lxsBiXian},
    {.DbZdm = "ZSL", .CxXsm = "销售数量", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu},
    {.DbZdm = "PJJ", .CxXsm = "销售平均价", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu},
    {.DbZdm = "ZJE", .CxXsm = "销售金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// A single text column SP stands for the product, where the document lines and the stock reports
// have SPMC and XHGG as separate fields.
constexpr TPresetColumn SpXsQkTjAnSpColumns[] = {
    {.DbZdm = "SP", .CxXsm = "商品", .XSFS = lxsBiXian},
    {.DbZdm = "ZSL", .CxXsm = "销售数量", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu},
    {.DbZdm = "PJJ", .CxXsm = "销售平均价", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu},
    {.DbZdm = "ZJE", .CxXsm = "销售金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// Uses the field names of SpXsQkTjAnSj and changes the captions only, from 销售 to 采购. Code reading
// by field name works for both, but it cannot tell sales from purchases by these names.
constexpr TPresetColumn SpCgQkTjAnSjColumns[] = {
    {.DbZdm = "RQ", .CxXsm = "日期", .XSFS = lxsBiXian},
    {.DbZdm = "ZSL", .CxXsm = "采购数量", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu},
    {.DbZdm = "PJJ", .CxXsm = "采购平均价", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu},
    {.DbZdm = "ZJE", .CxXsm = "采购金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// The purchase counterpart of SpXsQkTjAnSp, again with equal field names and other captions.
constexpr TPresetColumn SpCgQkTjAnSpColumns[] = {
    {.DbZdm = "SP", .CxXsm = "商品", .XSFS = lxsBiXian},
    {.DbZdm = "ZSL", .CxXsm = "采购数量", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu},
    {.DbZdm = "PJJ", .CxXsm = "采购平均价", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu},
    {.DbZdm = "ZJE", .CxXsm = "采购金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// Operating profit statement and stock balance report; the latter writes the import flag of
// every column but its first.
constexpr TPresetColumn YyllTjColumns[] = {
    {.DbZdm = "SZLX", .CxXsm = "收支类型"},
    {.DbZdm = "SZJE", .CxXsm = "收支金额", .Sjlx = sjlxXs, .Decimals = JinEXiaoSu},
};

// QCS, RKS, CKS and JCS share SuLiangXiaoSu, so the opening, incoming, outgoing and closing
// figures of a row get the same number of decimals: with the setting at 3, XSWS is 3 for all four.
// The import flag of SPID is left alone at index 0; a column inserted before it would move that
// exception to another position.
constexpr TPresetColumn SpjcbbColumns[] = {
    {.DbZdm = "SPID", .CxXsm = "spid", .Sjlx = sjlxZs, .XSFS = lxsBiYin},
    {.DbZdm = "SPMC", .CxXsm = "商品名称", .XSFS = lxsBiXian, .CanInport = On},
    {.DbZdm = "XHGG", .CxXsm = "型号规格", .XSFS = lxsBiXian, .CanInport = On},
    {.DbZdm = "DW", .CxXsm = "单位", .CanInport = On},
    {.DbZdm = "QCS", .CxXsm = "期初数", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu, .CanInport = On},
    {.DbZdm = "RKS", .CxXsm = "入库数", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu, .CanInport = On},
    {.DbZdm = "CKS", .CxXsm = "出库数", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu, .CanInport = On},
    {.DbZdm = "JCS", .CxXsm = "结存数", .Sjlx = sjlxXs, .Decimals = SuLiangXiaoSu, .CanInport = On},
};

// Every preset: the part of its name after "DefCols" (its columns are that name + "Columns")
// and its sort.
#define STOCK_COL_PRESETS(X) \
    X(Ztxz, sortOn("ZTM", "DESC")) \
    X(Spzl, sortOn("SPMC", "DESC")) \
    X(Wldwzl, sortOn("DWMC", "DESC")) \
    X(Ygzl, sortOn("YGXM", "DESC")) \
    X(XsdZb, sortOn("DJBH", "DESC")) \
    X(XsdCb, sortOn("XH", "ASC")) \
    X(XsThdZb, sortOn("DJBH", "DESC")) \
    X(XsThdCb, sortOn("XH", "ASC")) \
    X(CgdZb, sortOn("DJBH", "DESC")) \
    X(CgdCb, sortOn("XH", "ASC")) \
    X(CgThdZb, sortOn("DJBH", "DESC")) \
    X(CgThdCb, sortOn("XH", "ASC")) \
    X(SkdZb, sortOn("DJBH", "DESC")) \
    X(SkdCb, NoSort) \
    X(FkdZb, sortOn("DJBH", "DESC")) \
    X(FkdCb, NoSort) \
    X(SpCkdZb, sortOn("DJBH", "DESC")) \
    X(SpCkdCb, sortOn("XH", "ASC")) \
    X(SpRkdZb, sortOn("DJBH", "DESC")) \
    X(SpRkdCb, sortOn("XH", "ASC")) \
    X(CkPddZb, sortOn("DJBH", "DESC")) \
    X(CkPddCb, sortOn("XH", "ASC")) \
    X(SpCzdZb, sortOn("DJBH", "DESC")) \
    X(SpCzdCb, sortOn("XH", "ASC")) \
    X(SrdZb, sortOn("DJBH", "DESC")) \
    X(ZcdZb, sortOn("DJBH", "DESC")) \
    X(YsdjXz, sortOn("DJBH", "DESC")) \
    X(YfdjXz, sortOn("DJBH", "DESC")) \
    X(YsJsdz, sortOn("DJBH", "DESC")) \
    X(YfJsdz, sortOn("DJBH", "DESC")) \
    X(YsYfTj, sortOn("WLDW", "DESC")) \
    X(XsMxDz, sortOn("DJBH", "DESC")) \
    X(CgMxDz, sortOn("DJBH", "DESC")) \
    X(SkDjDz, sortOn("DJBH", "DESC")) \
    X(FkDjDz, sortOn("DJBH", "DESC")) \
    X(SpCrkTj, sortOn("SPMC", "DESC")) \
    X(SkQkTjAnSj, NoSort) \
    X(SkQkTjAnDw, NoSort) \
    X(SkQkTjAnJsr, NoSort) \
    X(FkQkTjAnSj, NoSort) \
    X(FkQkTjAnDw, NoSort) \
    X(FkQkTjAnJsr, NoSort) \
    X(SrQkTjAnSj, NoSort) \
    X(SrQkTjAnDw, NoSort) \
    X(SrQkTjAnJsr, NoSort) \
    X(ZcQkTjAnSj, NoSort) \
    X(ZcQkTjAnDw, NoSort) \
    X(ZcQkTjAnJsr, NoSort) \
    X(SpXsQkTjAnSj, NoSort) \
    X(SpXsQkTjAnSp, NoSort) \
    X(SpCgQkTjAnSj, NoSort) \
    X(SpCgQkTjAnSp, NoSort) \
    X(YyllTj, sortOn("SZLX", "DESC")) \
    X(Spjcbb, sortOn("spmc", "DESC"))

// Turns one list entry into one table row. For XsdZb it gives the name "DefColsXsdZb", the address
// of DefColsXsdZb, the sort and XsdZbColumns. The procedures are defined only at the end, so each
// must already be declared through the header when its address is taken here. A new preset thus
// needs three things: its column array, its entry in the list and its declaration.
#define STOCK_PRESET_ROW(Name, Sort) {"DefCols" #Name, &DefCols##Name, Sort, Name##Columns},
// Rows stand in list order, which is also the order a caller of ColPresets() sees.
const TColPreset Presets[] = {STOCK_COL_PRESETS(STOCK_PRESET_ROW)};

// Uses the name alone; the sort is accepted because each macro handed to STOCK_COL_PRESETS is
// called with both arguments.
#define STOCK_PRESET_INDEX(Name, Sort) Name##Index,
// Expanded from the same list as Presets, so each enumerator equals the position of its row:
// ZtxzIndex is 0, SpzlIndex 1, XsdZbIndex 4 and SpjcbbIndex 53, the last. Entries can be reordered
// or inserted without touching a number by hand.
enum PresetIndex { STOCK_COL_PRESETS(STOCK_PRESET_INDEX) };

} // namespace

// The span points at the static table and copies nothing, so it stays usable as long as the
// program runs. Its length is taken from the array and follows the list.
std::span<const TColPreset> ColPresets()
{
    return Presets;
}

// Copies a preset into a caller's list, overwriting what the preset defines and keeping the rest.
// Two things can survive from before: the sort, when the preset has none, and the import flags of
// columns that leave CanInport at Kept. The settings come in as a parameter, so the function can
// work for a session other than the program's own, while the DefCols procedures pass the global
// XtszInfo.
void ApplyColPreset(TCols_qv& LbzdVar, const TColPreset& preset, const TXtszInfo& settings)
{
    // With no sort the five sort members below stay untouched; they are not cleared. A list that
    // held XsdZb and then gets SkQkTjAnSj still has SortField DJBH, so a caller reusing a list
    // decides itself what becomes of the old sort.
    if (preset.Sort) {
        const QString field = QString::fromUtf8(preset.Sort->Field);
        const QString direction = QString::fromUtf8(preset.Sort->Direction);
        // The lists are replaced, not appended to, so several sort fields chosen earlier shrink to
        // this one. Both lists get one entry and therefore stay parallel.
        LbzdVar.SortFields = {field};
        LbzdVar.SortValues = {direction};
        // The same field and direction are also written to the single-value members, so both forms
        // of the sort agree.
        LbzdVar.SortField = field;
        LbzdVar.SortValue = direction;
        // Set along with the field, because a list left in another sort mode would otherwise keep
        // that mode with the new values.
        LbzdVar.SortType = SingleFieldSort;
    }
    // Entries that exist already survive the resize in place. Going from Spzl with 10 columns to
    // XsdZb with 29, the first 10 entries are reused and 19 are added; in the other direction the
    // last 19 are dropped.
    LbzdVar.ColInfos.resize(preset.Columns.size());
    for (size_t i = 0; i < preset.Columns.size(); ++i) {
        const TPresetColumn& c = preset.Columns[i];
        // A reference into the list, valid here because the list is not resized again inside the
        // loop.
        TColInfo_qv& col = LbzdVar.ColInfos[i];
        col.DbZdm = QString::fromUtf8(c.DbZdm);
        // The captions are Chinese, so the decoding matters: 账套名 is nine bytes in UTF-8 and
        // becomes three characters, where a Latin-1 reading would give nine wrong ones.
        col.CxXsm = QString::fromUtf8(c.CxXsm);
        col.Lk = PresetWidth;
        col.Dqfs = c.Dqfs;
        col.Sjlx = c.Sjlx;
        col.XSFS = c.XSFS;
        // The one field that depends on the settings: the table holds a choice and the list
        // receives the resulting number. For the JJ row of Spzl with DanJiaXiaoSu at 4, XSWS
        // becomes 4.
        col.XSWS = decimalsOf(c, settings);
        col.SFZD = c.SFZD;
        col.TXfs = c.TXfs;
        // The flag has three states in the table and two in the list. On writes true and Off
        // writes false, while Kept skips the assignment, so a reused entry keeps the flag of
        // whatever column stood at this index before. After Spzl, an application of XsdZb leaves
        // index 0 at true, the flag SPMC had, although the column is now LSH.
        if (c.CanInport != Kept)
            col.CanInport = c.CanInport == On;
    }
}

// Defines the procedure whose address STOCK_PRESET_ROW stored, and the procedure in turn reads its
// row of Presets by index, so table and procedure refer to each other. XtszInfo is read at each
// call, which means a list filled after a settings change gets the new decimals.
#define STOCK_PRESET_PROCEDURE(Name, Sort) \
    void DefCols##Name(TCols_qv& LbzdVar) { ApplyColPreset(LbzdVar, Presets[Name##Index], XtszInfo); }
// Expands to one function definition for each entry of the list. It stands outside the unnamed
// namespace, so the functions are the ones the header declares and can be called from other source
// files.
STOCK_COL_PRESETS(STOCK_PRESET_PROCEDURE)

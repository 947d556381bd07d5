/*
 * Keeps one constant table with a row for each document kind and answers look-ups into it by enum
 * value, header view, entry class or header djlx. The look-up by enum value goes straight to a
 * position, so the rows must stand in the order of TDanJuKind; the others walk the table through
 * findKind with their own test. Callers get references and pointers into the table itself, which
 * lives as long as the program and is never changed, so they may keep them but must not delete
 * them.
 */
#include "client/documents/DanJuKinds.h"

#include <array>

namespace {

using K = TDanJuKind;

// clang-format off
constexpr std::array<TDanJuKindInfo, DanJuKindCount> Kinds{{
    {K::XiaoSouDan, "销售出库单", "TFrmXiaoSouDanXinXi", "TFrmXiaoSouDanGuanLi", "TFrmXiaoSouDanDaYin",
     "销售出库单据打印", "XsdXxSname", "XsdGlSname", "XsdMb",
     "xsdzb", "xsdzbst", "xsdcb", "xsdcbst", 4, true, "XSD-", {16, 17, 18, 19, 20, 21},
     DefColsXsdZb, DefColsXsdCb, "XsdWldwSsts", "XsdSpSsts"},
    {K::XiaoSouTuiHuoDan, "销售退货单", "TFrmXiaoSouTuiHuoDanXinXi", "TFrmXiaoSouTuiHuoDanGuanLi",
     "TFrmXiaoSouTuiHuoDanDaYin", "销售退货入库单打印", "XsThdXxSname", "XsThdGlSname", "XsThdMb",
     "xsdzb", "xsthdzbst", "xsdcb", "xsdcbst", 5, true, "XTD-", {22, 23, 24, 25, 26, 27},
     DefColsXsThdZb, DefColsXsThdCb, "XsthdWldwSsts", "XsthdSpSsts"},
    {K::CaiGouRuKuDan, "采购入库单", "TFrmCaiGouRuKuDanXinXi", "TFrmCaiGouDanGuanLi", "TFrmCaiGouRuKuDanDaYin",
     "采购入库单据打印", "CgdXxSname", "CgdGlSname", "CgdMb",
     "cgdzb", "cgdzbst", "cgdcb", "cgdcbst", 1, true, "CGD-", {34, 35, 36, 37, 38, 39},
     DefColsCgdZb, DefColsCgdCb, "CgdWldwSsts", "CgdSpSsts"},
    {K::CaiGouTuiHuoDan, "采购退货单", "TFrmCaiGouTuiHuoDanXinXi", "TFrmCaiGouTuiHuoDanGuanLi",
     "TFrmCaiGouTuiHuoDanDaYin", "采购退货出库单打印", "CgThdXxSname", "CgThdGlSname", "CgThdMb",
     "cgdzb", "cgthdzbst", "cgdcb", "cgdcbst", 2, true, "CTD-", {40, 41, 42, 43, 44, 45},
     DefColsCgThdZb, DefColsCgThdCb, "CgThdWldwSsts", "CgThdSpSsts"},
    {K::SouRuDan, "其他收入单", "TFrmSouRuDanXinXi", "TFrmSouRuDanGuanLi", "TFrmSouRuDanDaYin",
     "其他收入单据打印", "SrdXxSname", "SrdGlSname", "SrdMb",
     "xsdzb", "srdzbst", "", "", 6, true, "SRD-", {10, 11, 12, 13, 14, 15},
     DefColsSrdZb, DefColsSrdZb, "SrdWldwSsts", ""},
    {K::ZhiChuDan, "其他支出单", "TFrmZhiChuDanXinXi", "TFrmZhiChuDanGuanLi", "TFrmZhiChuDanDaYin",
     "支出单据打印", "ZcdXxSname", "ZcdGlSname", "ZcdMb",
     "cgdzb", "zcdzbst", "", "", 3, true, "ZCD-", {28, 29, 30, 31, 32, 33},
     DefColsZcdZb, DefColsZcdZb, "ZcdWldwSsts", ""},
    {K::SouKuanDan, "收款结算单", "TFrmSouKuanDanXinXi", "TFrmSouKuanDanGuanLi", "TFrmSouKuanDanDaYin",
     "收款单打印", "SkdXxSname", "SkdGlSname", "SkdMb",
     "skdzb", "skdzbst", "skdcb", "skdcbst", 0, false, "SKD-", {70, 71, 72, 73, 74, 75},
     DefColsSkdZb, DefColsSkdCb, "SkdWldwSsts", ""},
    {K::FuKuanDan, "付款结算单", "TFrmFuKuanDanXinXi", "TFrmFuKuanDanGuanLi", "TFrmFuKuanDanDaYin",
     "付款单据打印", "FkdXxSname", "FkdGlSname", "FkdMb",
     "fkdzb", "fkdzbst", "fkdcb", "fkdcbst", 0, false, "FKD-", {76, 77, 78, 79, 80, 81},
     DefColsFkdZb, DefColsFkdCb, "FkdWldwSsts", ""},
    {K::SangPinCuKuDan, "其他出库单", "TFrmSangPinCuKuDanXinXi", "TFrmSangPinCuKuDanGuanLi",
     "TFrmSangPinCuKuDanDaYin", "商品出库单据打印", "SpCkdXxSname", "SpCkdGlSname", "SpCkdMb",
     "spckdzb", "spckdzbst", "spckdcb", "spckdcbst", 8, false, "CKD-", {46, 47, 48, 49, 50, 51},
     DefColsSpCkdZb, DefColsSpCkdCb, "", "SpCkdSpSsts"},
    {K::SangPinRuKuDan, "其他入库单", "TFrmSangPinRuKuDanXinXi", "TFrmSangPinRuKuDanGuanLi",
     "TFrmSangPinRuKuDanDaYin", "商品入库单据打印", "SpRkdXxSname", "SpRkdGlSname", "SpRkdMb",
     "sprkdzb", "sprkdzbst", "sprkdcb", "sprkdcbst", 7, false, "RKD-", {52, 53, 54, 55, 56, 57},
     DefColsSpRkdZb, DefColsSpRkdCb, "", "SpRkdSpSsts"},
    {K::CangKuPanDianDan, "仓库盘点单", "TFrmCangKuPanDianDanXinXi", "TFrmCangKuPanDianDanGuanLi",
     "TFrmCangKuPanDianDanDaYin", "仓库盘点单据打印", "CkPddXxSname", "CkPddGlSname", "CkPddMb",
     "ckpddzb", "ckpddzbst", "ckpddcb", "ckpddcbst", 9, false, "PDD-", {58, 59, 60, 61, 62, 63},
     DefColsCkPddZb, DefColsCkPddCb, "", "CkPddSpSsts"},
    {K::SangPinCaiZhuangDan, "商品拆装单", "TFrmSangPinCaiZhuangDanXinXi", "TFrmSangPinCaiZhuangDanGuanLi",
     "TFrmSangPinCaiZhuangDanDaYin", "商品拆装单据打印", "SpCzdXxSname", "SpCzdGlSname", "SpCzdMb",
     "spczdzb", "spczdzbst", "spczdcb", "spczdcbst", 10, false, "CZD-", {64, 65, 66, 67, 68, 69},
     DefColsSpCzdZb, DefColsSpCzdCb, "", "SpCzdSpSsts"},
}};
// clang-format on

template <class Pred>
const TDanJuKindInfo* findKind(Pred pred)
{
    // The first row that passes wins, so a test should fit one row at most. The loop variable has
    // to be a reference: the address returned must be that of the table's row, not of a copy.
    for (const TDanJuKindInfo& info : Kinds)
        if (pred(info))
            return &info;
    return nullptr;
}

// The table's bytes are decoded as UTF-8 before comparing, and the whole text must match:
// "XSDZBST" finds "xsdzbst", while "xsdzb" does not.
bool sameName(const char* name, const QString& text)
{
    return QString::fromUtf8(name).compare(text, Qt::CaseInsensitive) == 0;
}

}  // namespace

std::span<const TDanJuKindInfo> DanJuKinds()
{
    return Kinds;
}

// The enum value is the row's position: CaiGouRuKuDan is 2 and gives the third row. A kind
// inserted in the enum but not at the same place in the table would shift the answers without any
// error. A value past the last row makes at() throw std::out_of_range.
const TDanJuKindInfo& DanJuKindInfo(TDanJuKind kind)
{
    return Kinds.at(static_cast<size_t>(kind));
}

// The view identifies a kind where the header table can't: xsdzb stands in the rows of the views
// xsdzbst, xsthdzbst and srdzbst. DanJuCountStatement relies on this to get the djlx it counts.
const TDanJuKindInfo* FindDanJuKindByZSt(const QString& ZSt)
{
    return findKind([&](const TDanJuKindInfo& k) { return sameName(k.ZSt, ZSt); });
}

const TDanJuKindInfo* FindDanJuKindByEntryClass(const QString& EntryClass)
{
    return findKind([&](const TDanJuKindInfo& k) { return sameName(k.EntryClass, EntryClass); });
}

// The flag has to be tested along with the code, because the stock kinds carry codes 7 to 10 that
// are not in their headers and both settlements carry 0. So 6 gives SouRuDan, while 8 gives
// nullptr although SangPinCuKuDan has that code.
const TDanJuKindInfo* FindDanJuKindByHeaderDjlx(int djlx)
{
    return findKind([&](const TDanJuKindInfo& k) { return k.DjlxInHeader && k.Djlx == djlx; });
}

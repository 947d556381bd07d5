#pragma once
// The twelve document kinds and everything that tells them apart: their entry, list and print
// classes, settings keys, header and line tables and views, the djlx code, the seeded number
// prefix, the six rights, the template kind, the column presets and the hint-frame keys. Every
// document form, list, picker, print form and report takes a kind's names from this one table.
//
// The header view (ZSt, for example "xsdzbst") is the kind's key everywhere: the numbering key
// (bhgz.stm), the StName of the save calls and Par1 of the kind's change notices. It is sent in
// lower case, exactly as written here.

#include "client/core/DefaultColInfos.h"

#include <QString>

#include <cstdint>
#include <span>

enum class TDanJuKind : uint8_t {
    XiaoSouDan,           // 销售出库单
    XiaoSouTuiHuoDan,     // 销售退货单
    CaiGouRuKuDan,        // 采购入库单
    CaiGouTuiHuoDan,      // 采购退货单
    SouRuDan,             // 其他收入单
    ZhiChuDan,            // 其他支出单
    SouKuanDan,           // 收款结算单
    FuKuanDan,            // 付款结算单
    SangPinCuKuDan,       // 其他出库单
    SangPinRuKuDan,       // 其他入库单
    CangKuPanDianDan,     // 仓库盘点单
    SangPinCaiZhuangDan,  // 商品拆装单
};

inline constexpr int DanJuKindCount = 12;

// The six rights of a kind; permission indexes. The entry form uses add, modify, approve and
// print; delete and un-approve belong to the list.
struct TDanJuQuanXian {
    uint8_t TianJia;  // add
    uint8_t XiuGai;   // modify
    uint8_t ShanChu;  // delete
    uint8_t SenHe;    // approve
    uint8_t FanSen;   // un-approve
    uint8_t DaYin;    // print
};

// Texts are UTF-8; an empty text ("") means the kind has none.
struct TDanJuKindInfo {
    TDanJuKind Kind;
    const char* Name;           // "销售出库单"; the rights are named Name + 添加, 修改 …
    const char* EntryClass;     // "TFrmXiaoSouDanXinXi"
    const char* ListClass;      // "TFrmXiaoSouDanGuanLi"
    const char* PrintClass;     // "TFrmXiaoSouDanDaYin"
    const char* PrintCaption;   // "销售出库单据打印"
    const char* EntrySName;     // "XsdXxSname": settings key of the entry form
    const char* ListSName;      // "XsdGlSname": settings key of the list
    const char* MuBanLeiXin;    // "XsdMb": template kind
    const char* ZTb;            // header table
    const char* ZSt;            // header view, the kind's key
    const char* CTb;            // detail table; "" for kinds without lines
    const char* CSt;            // detail view; "" for kinds without lines
    int Djlx;                   // the kind's code; 0 for the settlements, which have none
    bool DjlxInHeader;          // the entry form writes Djlx into the header; otherwise it
                                // occurs only in the stock movement log, written on approval
    const char* BianHaoQianZhui;  // seeded number prefix, "XSD-"
    TDanJuQuanXian Qx;
    TLbzdSetProcedure ZbzdSetPro;  // header columns
    TLbzdSetProcedure CbzdSetPro;  // line columns; the header preset for kinds without lines
    const char* WldwSsTsSName;     // layout name of the partner hint; "" when the kind has none
    const char* SpSsTsSname;       // layout name of the goods hint; "" when the kind has none

    bool HasLines() const { return CSt[0] != '\0'; }
    QString KindName() const { return QString::fromUtf8(Name); }
};

// All twelve, in the order of TDanJuKind.
std::span<const TDanJuKindInfo> DanJuKinds();
const TDanJuKindInfo& DanJuKindInfo(TDanJuKind kind);

// Look-ups; nullptr when no kind matches. Names are compared ignoring letter case.
const TDanJuKindInfo* FindDanJuKindByZSt(const QString& ZSt);
const TDanJuKindInfo* FindDanJuKindByEntryClass(const QString& EntryClass);
// Only the six kinds that write djlx into their header (1 to 6).
const TDanJuKindInfo* FindDanJuKindByHeaderDjlx(int djlx);

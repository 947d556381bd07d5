#pragma once
// Printing one document: the steps every form that prints a document takes (the entry forms'
// DanJuDaYin and the lists' print button), around the two parts the print side of this folder
// lends them: the template chooser and the kind's print form.
//
//   1. template chooser with the kind's template kind; cancelled: false, nothing shown;
//   2. the kind's print right, else "当前用户没有“…”权限！";
//   3. one query with the header select and, for kinds with lines, the line select;
//   4. exactly one header row ("此单据不存在！") that is approved ("此单据未审核，不能打印！");
//   5. the print form of the kind with the template and both packets: preview or direct print.
//
// The print forms' registration installs the two parts (DanJuDaYinHooks()); until it has, step
// 1 has no chooser and the print ends with false after an entry in the error log.

#include "platform/base/Variant.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;
class TCols_qv;

// The template chooser's answer.
enum TMuBanXuanZeJieGuo : uint8_t { MbXzDy = 0, MbXzYl = 1, MbXzQx = 2 };

struct TMuBanXuanZe {
    TMuBanXuanZeJieGuo XuanZeJieGuo = MbXzQx;
    QString MuBanMin;       // key bh of the chosen template
    QString MubanFileName;  // the template file written for it ("temp.fr3" of the account set)
};

// What the print form of a kind receives.
struct TDanJuDaYinData {
    QString DanJuDaYinClass;  // the kind's print class name (DanJuKinds.h)
    QString MuBanLeiXin;      // template kind
    TMuBanXuanZe MuBan;       // the chooser's answer: preview (MbXzYl) or direct print (MbXzDy)
    QString ZbXml;            // XML data packet of the header row
    QString CbXml;            // XML data packet of the lines; empty for kinds without lines
};

struct TDanJuDaYinHooks {
    // Shows the template chooser for the template kind, owned by `owner`, and answers it.
    std::function<TMuBanXuanZe(QWidget* owner, const QString& MuBanLeiXin)> XuanZeMuBan;
    // Creates the print form, owned by `owner`, previews it modally or prints it, frees it.
    std::function<void(QWidget* owner, const TDanJuDaYinData& data)> DaYin;
};

// The hooks in force; the print forms' registration fills them.
TDanJuDaYinHooks& DanJuDaYinHooks();

// One print request, as a printing form describes its document.
struct TDanJuDaYinJob {
    QWidget* Owner = nullptr;
    QString MuBanLeiXin;      // template kind of the kind
    uint8_t DjDyQx = 0;       // print right
    QString ZbSql;            // header select: the header columns from the header view by lsh
    QString CbSql;            // line select the same way; empty for kinds without lines
    QString DanJuDaYinClass;  // print class name
};

// The select of one document's rows: the select list of `cols` + " from " + view + " where lsh
// = " + the quoted serial; no sort clause.
QString DanJuDaYinSql(const TCols_qv& cols, const QString& view, const QString& Lsh);

// The same for a document's lines, in their line order xh, so that they print as they were
// entered also after a modify rewrote them.
QString DanJuMingXiDaYinSql(const TCols_qv& cols, const QString& view, const QString& Lsh);

// Runs the five steps; true once the document has been previewed or printed.
bool DanJuDaYinByJob(const TDanJuDaYinJob& job);

#include "client/core/LoginSchemaAdditions.h"

#include "client/core/Dm1.h"
#include "common/CmdIds.h"
#include "common/DlgBox.h"
#include "platform/dataset/XmlPacket.h"

namespace {

constexpr int64_t SchemaWriteFailedCode = 201703160930;
constexpr int64_t SchemaReadFailedCode = 201703160931;
constexpr uint8_t NoRightNeeded = 2;

enum class Marker { Present, Missing, Unknown };

// Whether the columns of `sql` (a select that returns no rows) include `column`.
Marker markerOf(TDm1& dm, const TClientSession& session, const QString& sql, const QString& column)
{
    Variant data;
    if (!dm.dmGetSj2(Variant::arrayOf({sql}), data, NoRightNeeded))
        return Marker::Unknown;  // the query call has shown why
    ds::DataSet columns;
    QString error;
    if (!data.isArray() || data.size() != 1 || !ds::loadXmlPacket(columns, data.at(0).toString(), &error)) {
        ShowErrorBox(QStringLiteral("读取数据库结构失败！"), error, session.AppInfo.LogFile, SchemaReadFailedCode);
        return Marker::Unknown;
    }
    return columns.fieldIndex(column) >= 0 ? Marker::Present : Marker::Missing;
}

bool sendAddition(TDm1& dm, const TClientSession& session, const QStringList& statements)
{
    Variant exeSql = Variant::array(statements.size());
    for (qsizetype i = 0; i < statements.size(); ++i)
        exeSql[i] = Variant::fromString(statements[i]);
    TCommandInfo nothing;
    nothing.MessageID = 0;  // an empty notice: the additions concern no open form
    QString reStr;
    if (dm.dmExcSql(exeSql, Variant::array(0), reStr, nothing, NoRightNeeded))
        return true;
    // The program closes after this step fails; without the server's reason the user could
    // not tell why.
    ShowErrorBox(QStringLiteral("更新数据库结构失败！") + reStr, reStr, session.AppInfo.LogFile, SchemaWriteFailedCode);
    return false;
}

bool ensureAddition(TDm1& dm, const TClientSession& session, const QString& probeSql, const QString& marker,
                    const QStringList& addition)
{
    switch (markerOf(dm, session, probeSql, marker)) {
    case Marker::Present:
        return true;
    case Marker::Missing:
        return sendAddition(dm, session, addition);
    case Marker::Unknown:
        break;
    }
    return false;
}

}  // namespace

QString YyllbbProcedureSql()
{
    // The average purchase price of each goods record is worked out once, in the loop, and used
    // both for the write-back into spzl and for the cost figures. So the figures never depend
    // on the write-back: when a row is being changed by a concurrent approval, its write-back
    // is skipped and the report still comes out right.
    return QStringLiteral(R"sql(CREATE OR ALTER PROCEDURE YYLLBB (I_QR DATE, I_ZR DATE, I_WLDW WANG_LAI_DAN_WEI_MIN,
  I_JSR REN_YUAN_XIN_MIN)
RETURNS (SZLX VARCHAR(10), SZJE DECIMAL(18,4))
AS
DECLARE VARIABLE V_SPID ID_HAO;
DECLARE VARIABLE V_JJ DECIMAL(18,4);
DECLARE VARIABLE V_CGSL DECIMAL(18,4);
DECLARE VARIABLE V_CGJE DECIMAL(18,4);
DECLARE VARIABLE V_CGPJJ DECIMAL(18,4);
DECLARE VARIABLE V_XSSL DECIMAL(18,4);
DECLARE VARIABLE V_XSJE DECIMAL(18,4);
DECLARE VARIABLE V_THSL DECIMAL(18,4);
DECLARE VARIABLE V_THJE DECIMAL(18,4);
DECLARE VARIABLE V_XSCB_SUM DECIMAL(18,8) = 0;
DECLARE VARIABLE V_THCB_SUM DECIMAL(18,8) = 0;
DECLARE VARIABLE XSSR DECIMAL(18,4) = 0;
DECLARE VARIABLE XSCB DECIMAL(18,4);
DECLARE VARIABLE XSTH DECIMAL(18,4) = 0;
DECLARE VARIABLE THCB DECIMAL(18,4);
DECLARE VARIABLE QTSR DECIMAL(18,4);
DECLARE VARIABLE QTZC DECIMAL(18,4);
BEGIN
  FOR SELECT g.ID, g.JJ, p.SL, p.JE
      FROM SPZL g
      LEFT JOIN (SELECT SPID, SUM(SL) AS SL, SUM(JE) AS JE FROM YFDJMXST
                 WHERE DJLX = 1 AND YSH = 1 AND SL > 0 AND YWRQ <= :I_ZR
                 GROUP BY SPID) p ON p.SPID = g.ID
      INTO :V_SPID, :V_JJ, :V_CGSL, :V_CGJE
  DO
  BEGIN
    V_CGPJJ = V_JJ;
    IF (V_CGSL IS NOT NULL AND V_CGSL <> 0) THEN
      V_CGPJJ = V_CGJE / V_CGSL;
    BEGIN
      UPDATE SPZL SET CGSL = :V_CGSL, CGJE = :V_CGJE, CGPJJ = :V_CGPJJ WHERE ID = :V_SPID;
      WHEN GDSCODE DEADLOCK, GDSCODE UPDATE_CONFLICT, GDSCODE LOCK_CONFLICT DO
      BEGIN
      END
    END
    SELECT SUM(IIF(DJLX = 4, SL, 0)), SUM(IIF(DJLX = 4, JE, 0)),
           SUM(IIF(DJLX = 5, -SL, 0)), SUM(IIF(DJLX = 5, -JE, 0))
      FROM YSDJMXST
      WHERE SPID = :V_SPID AND YSH = 1 AND YWRQ BETWEEN :I_QR AND :I_ZR
        AND (:I_WLDW = 'non2e' OR WLDW = :I_WLDW) AND (:I_JSR = 'non2e' OR JSR = :I_JSR)
      INTO :V_XSSL, :V_XSJE, :V_THSL, :V_THJE;
    XSSR = XSSR + COALESCE(V_XSJE, 0);
    XSTH = XSTH + COALESCE(V_THJE, 0);
    V_XSCB_SUM = V_XSCB_SUM + COALESCE(V_XSSL * V_CGPJJ, 0);
    V_THCB_SUM = V_THCB_SUM + COALESCE(V_THSL * V_CGPJJ, 0);
  END
  XSCB = V_XSCB_SUM;
  THCB = V_THCB_SUM;

  SELECT COALESCE(SUM(DJJE), 0) FROM SRDZBST
    WHERE YSH = 1 AND YWRQ BETWEEN :I_QR AND :I_ZR
      AND (:I_WLDW = 'non2e' OR WLDW = :I_WLDW) AND (:I_JSR = 'non2e' OR JSR = :I_JSR)
    INTO :QTSR;
  SELECT COALESCE(SUM(DJJE), 0) FROM ZCDZBST
    WHERE YSH = 1 AND YWRQ BETWEEN :I_QR AND :I_ZR
      AND (:I_WLDW = 'non2e' OR WLDW = :I_WLDW) AND (:I_JSR = 'non2e' OR JSR = :I_JSR)
    INTO :QTZC;

  SZLX = '销售收入';   SZJE = XSSR;                                   SUSPEND;
  SZLX = '  销售成本'; SZJE = XSCB;                                   SUSPEND;
  SZLX = '  销售毛利'; SZJE = XSSR - XSCB;                            SUSPEND;
  SZLX = '销售退货';   SZJE = XSTH;                                   SUSPEND;
  SZLX = '  销退成本'; SZJE = THCB;                                   SUSPEND;
  SZLX = '  毛利减少'; SZJE = XSTH - THCB;                            SUSPEND;
  SZLX = '主营利润';   SZJE = (XSSR - XSCB) - (XSTH - THCB);          SUSPEND;
  SZLX = '其他收入';   SZJE = QTSR;                                   SUSPEND;
  SZLX = '其他支出';   SZJE = QTZC;                                   SUSPEND;
  SZLX = '营业利润';   SZJE = (XSSR - XSCB) - (XSTH - THCB) + QTSR - QTZC; SUSPEND;
END)sql");
}

QString SpjcbbProcedureSql()
{
    return QStringLiteral(R"sql(CREATE OR ALTER PROCEDURE SPJCBB (QR DATE, ZR DATE)
RETURNS (SPID ID_HAO, SPMC SANG_PIN_MIN_CEN, XHGG SANG_PIN_XIN_HAO, DW JI_LIANG_DAN_WEI,
  QCS DECIMAL(18,4), RKS DECIMAL(18,4), CKS DECIMAL(18,4), JCS DECIMAL(18,4))
AS
BEGIN
  FOR SELECT ID, SPMC, XHGG, DW FROM SPZL INTO :SPID, :SPMC, :XHGG, :DW
  DO
  BEGIN
    SELECT COALESCE(SUM(IIF(YWRQ < :QR, BDS, 0)), 0),
           COALESCE(SUM(IIF(YWRQ BETWEEN :QR AND :ZR AND BDS > 0, BDS, 0)), 0),
           COALESCE(-SUM(IIF(YWRQ BETWEEN :QR AND :ZR AND BDS < 0, BDS, 0)), 0)
      FROM SPCRKJL WHERE SPID = :SPID
      INTO :QCS, :RKS, :CKS;
    JCS = QCS + RKS - CKS;
    SUSPEND;
  END
END)sql");
}

QStringList GoodsCostAdditionSql()
{
    return {
        QStringLiteral("ALTER TABLE SPZL ADD cgsl Decimal(18,4)"),
        QStringLiteral("ALTER TABLE SPZL ADD cgje Decimal(18,4)"),
        QStringLiteral("ALTER TABLE SPZL ADD cgpjj Decimal(18,4)"),
        YyllbbProcedureSql(),
    };
}

QStringList StockLogAdditionSql()
{
    return {QStringLiteral("ALTER TABLE SPCRKJL ADD aabb Char(1);"), SpjcbbProcedureSql()};
}

bool UpgradeDbStruct(TDm1& dm, const TClientSession& session)
{
    return ensureAddition(dm, session, QStringLiteral("select * from spzl where 3 < 2"), QStringLiteral("cgsl"),
                          GoodsCostAdditionSql())
        && ensureAddition(dm, session, QStringLiteral("SELECT * FROM SPCRKJL where 2>3 "), QStringLiteral("aabb"),
                          StockLogAdditionSql());
}

#include "common/MyDataSet.h"

#include "platform/dataset/ResultSetFill.h"
#include "platform/dataset/XmlPacket.h"

TMyDataSet::TMyDataSet(fb::Database& con) : fCon(con), fCds(std::make_unique<ds::DataSet>()) {}

void TMyDataSet::Open()
{
    fb::Transaction tr = fCon.startTransaction();
    ds::Table table;
    {
        fb::Statement st = tr.prepare(fCommandText);
        fb::ResultSet rs = st.openCursor();
        table = ds::readResultSet(rs);
    }
    tr.commit();
    fCds->load(std::move(table));
}

void TMyDataSet::Close() { fCds->clear(); }

QString TMyDataSet::XmlData() const { return ds::writeXmlPacket(*fCds); }

void TMyDataSet::SetXmlData(const QString& xml)
{
    QString error;
    if (!ds::loadXmlPacket(*fCds, xml, &error))
        throw ds::DataSetError(error);
}

void TMyDataSet::SetCds(std::unique_ptr<ds::DataSet> cds)
{
    fCds = cds ? std::move(cds) : std::make_unique<ds::DataSet>();  // never without a data set
}

#pragma once
// TMyDataSet: runs one SELECT on a database connection and holds the result as an in-memory
// data set, with field access, locate and the XML data packet of the result.
//
// One wrapper is used by one thread at a time, on a connection that thread holds.

#include "platform/dataset/DataSet.h"
#include "platform/fb/Database.h"

#include <QString>
#include <memory>

class TMyDataSet {
public:
    explicit TMyDataSet(fb::Database& con);

    // The SELECT that Open runs.
    QString CommandText() const { return fCommandText; }
    void SetCommandText(const QString& sql) { fCommandText = sql; }

    // Runs CommandText in its own transaction (committed after the last row) and replaces the
    // data set's fields and rows with the result. The engine's error (fb::Error) propagates
    // and leaves the data set as it was.
    void Open();
    // Empties the data set (no fields, no rows).
    void Close();
    void First() { fCds->first(); }

    // The current row's field; a missing name raises ds::DataSetError.
    ds::FieldRef FieldByName(const QString& fieldName) { return fCds->fieldByName(fieldName); }
    bool Locate(const QString& keyFields, const QList<FieldValue>& keyValues, ds::LocateOptions options = {})
    {
        return fCds->locate(keyFields, keyValues, options);
    }
    bool Locate(const QString& keyField, const FieldValue& keyValue, ds::LocateOptions options = {})
    {
        return fCds->locate(keyField, keyValue, options);
    }

    int RecordCount() const { return fCds->recordCount(); }

    // The data set as an XML data packet; writing loads a packet into it and raises
    // ds::DataSetError for a malformed one (the data set then stays as it was).
    QString XmlData() const;
    void SetXmlData(const QString& xml);

    ds::DataSet& Cds() { return *fCds; }
    // Replaces the wrapped data set with another, which the wrapper then owns.
    void SetCds(std::unique_ptr<ds::DataSet> cds);

private:
    fb::Database& fCon;
    QString fCommandText;
    std::unique_ptr<ds::DataSet> fCds;
};

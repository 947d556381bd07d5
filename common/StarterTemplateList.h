#pragma once
// The list of the print templates a new account set starts with, as the client's generator
// writes it and the server's database builder reads it: UTF-8 text, one template a line, its
// template kind (dymb.mblx), a tab and its name (dymb.mbm); lines starting with "#" are
// comments. The template itself is the file named after its kind, "<kind>.fr3", beside the list.

#include <QByteArray>
#include <QList>
#include <QString>

inline constexpr char StarterTemplateListName[] = "templates.txt";

struct TStarterTemplateEntry {
    QString MuBanLeiXin;  // template kind, also the stem of the template's file
    QString MuBanMin;     // template name, as the template chooser lists it

    QString FileName() const { return MuBanLeiXin + QStringLiteral(".fr3"); }
    bool operator==(const TStarterTemplateEntry&) const = default;
};

QByteArray WriteStarterTemplateList(const QList<TStarterTemplateEntry>& entries);

// The entries of a list, in its order. A line that is no "kind<TAB>name" with a kind of ASCII
// letters and digits, or a kind listed twice, refuses the whole list: false with the reason.
bool ReadStarterTemplateList(const QByteArray& text, QList<TStarterTemplateEntry>& entries, QString* error);

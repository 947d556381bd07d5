#pragma once
// The connection settings that the connection dialog hands to the data module.

#include <QString>

enum ConType { ConIp = 0, ConDomainname = 1, ConNumAccount = 2 };

struct TLianJieInfo {
    ConType LianJieLeiXin = ConIp;  // connection kind
    QString HostName;               // address or host name
    int NumAccountNum = 0;          // account number of the name-service kind
    QString NumAccountPass;         // password of the name-service kind
    int SuJuFuWuDuanKou = 1687;     // port of the server's remote-method service
};

#pragma once
// The whole database layer: attachments, transactions, statements, result sets, services.

#include "platform/fb/Database.h"
#include "platform/fb/Error.h"
#include "platform/fb/Services.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

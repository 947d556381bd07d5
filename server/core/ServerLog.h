#pragma once
// Texts the server writes into its log and hands to clients.

#include <QString>

#include <exception>

// The engine's message of a database failure (every line of it), as clients receive it.
QString EngineMessage(const std::exception& error);

// The text with every password digest of an "mm = '...'" assignment or comparison masked, so
// that statements can be logged.
QString MaskSecrets(const QString& text);

#pragma once
// Registers the entry forms of the warehouse documents (other stock-out, other stock-in, stock
// count) and of the assembly document under the class names the launcher and the lists open.

class TFormRegistry;

void RegisterCangKuDanJuForms(TFormRegistry& forms);

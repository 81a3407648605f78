#pragma once
// Data object of the maintenance window and the cipher of maintenance script files (*.MTO).
#include "core/Cls_BD.h"

#include <QByteArray>

class TScript : public TBd
{
public:
    explicit TScript(TConexao *Conexao) : TBd(Conexao) {}
};

// The maker's enciphering of a maintenance script (8-bit text in, printable lines out) and its inverse.
// It keeps the scripts from being read or edited by accident; it is no proof of who wrote them, which is why
// only the administrator may run them.
QByteArray Encripta(const QByteArray &texto);
QByteArray Desencripta(const QByteArray &texto);

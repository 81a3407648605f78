#include "admin/Cls_Script.h"

namespace {
// Each byte is shifted by a running value fed by the previous plain byte, so equal bytes do not encipher
// alike; the result goes out as Base64 lines so trimming and line joins cannot corrupt it.
constexpr unsigned char semente = 0x5A;
constexpr unsigned char passo[] = {0x17, 0x3B, 0x71, 0x0D, 0x29, 0x53, 0x65, 0x1F};
} // namespace

QByteArray Encripta(const QByteArray &texto)
{
    QByteArray cifrado(texto.size(), '\0');
    unsigned char anterior = semente;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const auto b = static_cast<unsigned char>(texto[i]);
        cifrado[i] = char((b + anterior + passo[i % sizeof passo]) & 0xFF);
        anterior = b;
    }
    const QByteArray base64 = cifrado.toBase64();
    QByteArray linhas;
    for (qsizetype i = 0; i < base64.size(); i += 76)
        linhas += base64.mid(i, 76) + "\r\n";
    return linhas.trimmed();
}

QByteArray Desencripta(const QByteArray &texto)
{
    const QByteArray cifrado = QByteArray::fromBase64(texto);
    QByteArray claro(cifrado.size(), '\0');
    unsigned char anterior = semente;
    for (qsizetype i = 0; i < cifrado.size(); ++i) {
        const auto c = static_cast<unsigned char>(cifrado[i]);
        const auto b = static_cast<unsigned char>((c - anterior - passo[i % sizeof passo]) & 0xFF);
        claro[i] = char(b);
        anterior = b;
    }
    return claro;
}

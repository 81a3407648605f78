#pragma once
// The web postal-code lookup: one object per lookup, created with the code typed, which asks the postal-code
// service at once (HTTPS GET of "/ws/" + eight digits + "/xml/") and holds the address it answered.
#include <QString>
#include <QUrl>

class TEndereco
{
public:
    // Runs LocalizarCep. A refused code or one the service does not know ends, after its warning, with a
    // SilentAbort; a failed request or an unreadable answer raises an Error. Either way nothing is returned.
    explicit TEndereco(const QString &Cep);

    QString Cep() const { return FCep; }
    QString Logradouro() const { return FLogradouro; }
    QString Bairro() const { return FBairro; }
    QString Cidade() const { return FCidade; }
    QString UF() const { return FUF; }

    // The service's base address: ZAMBRELINORA_CEP_URL, else "Servico" of the settings file's section "CEP",
    // else the public service. The timeout in milliseconds: ZAMBRELINORA_CEP_TEMPO, else "Tempo", else 10000.
    static QUrl enderecoServico();
    static int tempoLimite();
    static QUrl urlConsulta(const QString &oitoDigitos);

    // Reads the service's reply; raises an Error for anything that is not one well-formed document without
    // a DTD. Sets found to false when the first child of the document element reads "true".
    struct Resposta
    {
        bool encontrado = false;
        QString cep, logradouro, bairro, localidade, uf;
    };
    static Resposta lerResposta(const QByteArray &xml);

private:
    void LocalizarCep();

    QString FCep, FLogradouro, FBairro, FCidade, FUF;
};

/*
 * Implements the postal-code lookup. The constructor cleans and checks the typed code, builds the
 * request address from the configured base, fetches it with the configured timeout and reads the
 * XML reply. The fields of the resulting Resposta are then copied into the object. Base address
 * and timeout are read at lookup time, from an environment variable first and the settings file
 * second. Refused input and unknown codes end in a warning and SilentAbort, and a reply that is
 * not one plain document raises an Error.
 */
#include "core/Cls_Cep.h"
#include "core/ApeErro.h"
#include "platform/Error.h"
#include "platform/os/IniFile.h"
#include "platform/os/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/web/HttpGet.h"

#include <QXmlStreamReader>

namespace {

const QString Atencao = QStringLiteral("Atenção");
const char *ServicoPublico = "https://viacep.com.br";

// A variable that is blank after trimming counts as unset, so the settings file is read instead.
QString setting(const char *env, const QString &key)
{
    const QString fromEnv = qEnvironmentVariable(env).trimmed();
    if (!fromEnv.isEmpty())
        return fromEnv;
    return IniFile(Paths::settingsFile()).readString(QStringLiteral("CEP"), key).trimmed();
}

Error respostaInvalida() { return Error(QStringLiteral("A resposta do serviço de Cep não é válida.")); }

} // namespace

TEndereco::TEndereco(const QString &Cep) : FCep(Cep) { LocalizarCep(); }

QUrl TEndereco::enderecoServico()
{
    const QString s = setting("ZAMBRELINORA_CEP_URL", QStringLiteral("Servico"));
    return QUrl(s.isEmpty() ? QString::fromLatin1(ServicoPublico) : s);
}

int TEndereco::tempoLimite()
{
    bool ok = false;
    const int ms = setting("ZAMBRELINORA_CEP_TEMPO", QStringLiteral("Tempo")).toInt(&ok);
    // A value that is not a number, or is zero or negative, falls back. For example "abc" and "0"
    // give 10000, while "2500" gives 2500.
    return ok && ms > 0 ? ms : 10000;
}

QUrl TEndereco::urlConsulta(const QString &oitoDigitos)
{
    QUrl url = enderecoServico();
    QString path = url.path();
    // One trailing slash is dropped so the join never doubles it. A base path "/api/" gives
    // "/api/ws/12345678/xml/", and an empty path gives "/ws/12345678/xml/".
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/ws/") + oitoDigitos + QStringLiteral("/xml/"));
    return url;
}

TEndereco::Resposta TEndereco::lerResposta(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    // No DTD is accepted, so no entity is ever declared or expanded.
    r.setEntityExpansionLimit(0);
    Resposta out;
    // depth counts open elements other than the children consumed whole below; first stays true
    // until the first child of the root has been read.
    int depth = 0;
    bool sawRoot = false;
    bool first = true;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            throw respostaInvalida();
        if (token == QXmlStreamReader::StartElement) {
            if (depth == 0) {
                // A second top-level element is refused.
                if (sawRoot)
                    throw respostaInvalida();
                sawRoot = true;
                ++depth;
                continue;
            }
            if (depth == 1) {
                const QString name = r.name().toString();
                // Reads the child through its end tag, so that EndElement never reaches the loop
                // and depth stays 1 for the next sibling. Text of grandchildren is included in the
                // child's text.
                const QString text = r.readElementText(QXmlStreamReader::IncludeChildElements);
                if (r.hasError())
                    break;
                // Only the first child decides found: in <r><x>true</x></r> it is false, and any
                // other first text makes it true. Children with other names than the five below
                // are otherwise ignored.
                if (first && text.trimmed() == QLatin1String("true"))
                    out.encontrado = false;
                else if (first)
                    out.encontrado = true;
                first = false;
                if (name == QLatin1String("cep"))
                    out.cep = text;
                else if (name == QLatin1String("logradouro"))
                    out.logradouro = text;
                else if (name == QLatin1String("bairro"))
                    out.bairro = text;
                else if (name == QLatin1String("localidade"))
                    out.localidade = text;
                else if (name == QLatin1String("uf"))
                    out.uf = text;
                continue;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // A reader error, no root element, or a root with no child element is refused, so an empty
    // document never counts as an answer.
    if (r.hasError() || !sawRoot || first)
        throw respostaInvalida();
    return out;
}

void TEndereco::LocalizarCep()
{
    // Hyphens are removed and the ends trimmed, so "12345-678" becomes "12345678" before the
    // checks.
    FCep = FCep.remove(QLatin1Char('-')).trimmed();
    if (FCep.isEmpty()) {
        Dialogs::warning(Atencao, QStringLiteral("Informe o número do cep."));
        throw SilentAbort();
    }
    // Counts characters, not digits; the loop below turns away an eight-character code with any
    // letter or sign in it.
    if (FCep.size() != 8) {
        Dialogs::warning(Atencao, QStringLiteral("O número do CEP deve ser composto somente por 8 números."));
        throw SilentAbort();
    }
    // Only digits ever reach the request path.
    for (const QChar c : std::as_const(FCep))
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            Dialogs::warning(Atencao, QStringLiteral("O número do CEP deve ser composto somente por 8 números."));
            throw SilentAbort();
        }
    HttpGet::Options options;
    options.timeoutMs = tempoLimite();
    const Resposta r = lerResposta(HttpGet::get(urlConsulta(FCep), options));
    // The fields change only when the service knew the code, and FCep then takes the spelling the
    // service returned.
    if (!r.encontrado) {
        Dialogs::warning(Atencao, QStringLiteral("Cep não encontrado."));
        throw SilentAbort();
    }
    FCep = r.cep;
    FLogradouro = r.logradouro;
    FBairro = r.bairro;
    FCidade = r.localidade;
    FUF = r.uf;
}

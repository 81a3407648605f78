/*
 * Turns an error text into a caption and message for the user and shows them in a warning dialog.
 * mensagem walks a fixed rule table in order, and the first rule with a matching fragment wins,
 * optionally splicing a piece of the error text between a prefix and a suffix. Texts no rule
 * matches fall back to an access-violation notice, the raw text for program errors, or an
 * upper-cased "Ocorreu o seguinte erro" notice for engine errors. ApeErroException picks the text
 * and origin from an exception, and instalar routes the platform's error reports through it.
 */
#include "core/ApeErro.h"
#include "platform/Error.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"

#include <QStringList>

namespace {

// Line separator between message lines and after the fallback prefix: a carriage return alone,
// with no line feed.
const QChar CR(13);

// How a row builds its message from the error text.
enum class Recorte {
    Nenhum,       // the message as it stands
    EntreAspas,   // prefix + the text between the first two single quotes + suffix
    AposColumn,   // prefix + the text after the first "column " up to the first comma + suffix
    ColunaFirebird, // the engine's "validation error for column "T"."C", ..." gives C
    Proprio         // the error's own text: a message the program already words for the user
};

// One row of the table: what to look for in the error text and how to word the answer.
struct Regra
{
    QStringList fragmentos; // the first ones are the original wording; the rest how this platform says it
    // The whole message for Nenhum; for the cutting kinds, the prefix put before the extracted
    // piece; Proprio ignores it.
    QString mensagem;
    // Rows giving a third value replace it, and several put " Contate o Suporte" or "Atenção
    // Contate o Suporte" here, so that text becomes the dialog caption.
    QString titulo = QStringLiteral("Atenção");
    // True makes every fragment of the row match regardless of letter case; otherwise matching is
    // exact.
    bool qualquerCaixa = false;
    Recorte recorte = Recorte::Nenhum;
    // Appended after the extracted piece; Nenhum and Proprio ignore it.
    QString sufixo;
};

// Converts each piece from UTF-8 and joins them with CR, e.g. {"a", "b"} gives "a", CR, "b".
QString linhas(std::initializer_list<const char *> partes)
{
    QStringList l;
    for (const char *p : partes)
        l << QString::fromUtf8(p);
    return l.join(CR);
}

// Built once on first call. Order matters because mensagem stops at the first matching row: the
// row for the longer "OLE ERROR" text sits before the row for its bare code.
const QList<Regra> &tabela()
{
    static const QString suporte = QStringLiteral(" Contate o Suporte");
    static const QString atencaoSuporte = QStringLiteral("Atenção Contate o Suporte");
    static const QString instalacaoBD = QStringLiteral("Erro na Instalação do Banco de Dados, Contate o Suporte");
    // Shared by two rows so both spellings of that error give one message.
    static const QString vozAusente = linhas({"Não há Reconhecimento de Voz Instalado neste Computador!",
                                              "Visite o Site da Microsft Para atualizar"});
    static const QString fotoInvalida =
        linhas({"Falha na operação de Inserir Foto.", "Foto Corrompida, ou Inválida.", "Contate o Suporte."});
    // Rows fill the fields in order: fragments, message, then optionally caption,
    // case-insensitivity, cut and suffix; a row that stops early keeps "Atenção", case-sensitive
    // matching, Nenhum and an empty suffix.
    static const QList<Regra> regras = {
        {{QStringLiteral("Operação requer")}, QStringLiteral("Execute o Sistema como Administrador !"), suporte},
        {{QStringLiteral("UNABLE TO CREATE DIRECTORY")}, QStringLiteral("Não foi possivel Criar alguma Pasta do Sistema !"), suporte},
        {{QStringLiteral("INTERFACE NOT SUPPORTED")}, QStringLiteral("Erro no Media Player, Contate o Suporte!"), atencaoSuporte},
        {{QStringLiteral("Não é possível reproduzir o arquivo no dispositivo MCI especificado.")},
         QStringLiteral("O Media Player não consegue reproduzir este tipo de arquivo!"), atencaoSuporte},
        {{QStringLiteral("O dispositivo especificado não está aberto ou o MCI não o reconhece.")},
         QStringLiteral("O Plugin do Media Player não está aberto!"), atencaoSuporte},
        {{QStringLiteral("Não é possível determinar o tipo de dispositivo pela extensão do arquivo.")},
         QStringLiteral("O Media Player não suporta este tipo de arquivo!"), atencaoSuporte},
        {{QStringLiteral("Vídeo não disponível. Impossível encontrar o descompactador")},
         QStringLiteral("Vídeo não disponível por falta do plugin vids:XVID!"), atencaoSuporte},
        {{QStringLiteral("Connection Rejected")},
         linhas({"Há mais de um Banco de Dados Instalado Firebird/Interbase!", "Contate o Suporte para Reinstale o Banco de Dados"}),
         atencaoSuporte},
        {{QStringLiteral("cannot attach to password database")},
         linhas({"O Banco de Dados Firebird Não está Instalado, ou está corrompido!", "Reinstale o Banco de Dados Firebird 2.5"})},
        {{QStringLiteral("OLE ERROR 80045077")}, vozAusente},
        {{QStringLiteral("NOT FOUND")}, linhas({"Campo não Encontrado na tabela!", "Contate o Suporte"})},
        {{QStringLiteral("O nome ou o endereço do servidor não pôde ser resolvido")},
         QStringLiteral("Sem Conexão ou Problemas na Internet!")},
        {{QStringLiteral("A conexão com o servidor foi reconfigurada")},
         QStringLiteral("Lentidão ou falha na conexão com a internet")},
        {{QStringLiteral("[FireDAC][Phys][FB]violation of PRIMARY or UNIQUE KEY"),
          QStringLiteral("violation of PRIMARY or UNIQUE KEY"), QStringLiteral("attempt to store duplicate value")},
         linhas({"Já existe um registro com esse código, ", "ou é um campo único, contate o suporte"})},
        // The engine's words for a full disk, and for a row another PC changed, deleted or holds.
        {{QStringLiteral("No space left on device"), QStringLiteral("Disk quota exceeded")},
         linhas({"Não há espaço livre no disco para gravar os dados: nada foi gravado.",
                 "Libere espaço no disco e tente de novo."}),
         QStringLiteral("Atenção"), true},
        {{QStringLiteral("update conflicts with concurrent update"), QStringLiteral("lock conflict on no wait transaction"),
          QStringLiteral("lock time-out on wait transaction"), QStringLiteral("deadlock"),
          QStringLiteral("alterado ou excluído por outro usuário"), QStringLiteral("alterado ou apagado por outro usuário"),
          QStringLiteral("apagado ou alterado por outro usuário")},
         linhas({"Este registro foi alterado ou excluído por outro usuário depois que você o abriu: nada foi gravado.",
                 "Recarregue o registro (feche e abra a tela) e faça a alteração de novo."}),
         QStringLiteral("Atenção"), true},
        {{QStringLiteral("[FireDAC][Phys]-370. To perform operation DriverLink must be specified")},
         linhas({"Não foi possível localizar a dll (fbclient.dll). ",
                 "Sem ela não é possível conectar ao banco de dados, contate o suporte."})},
        {{QStringLiteral("Cannot focus a disabled or invisible window")},
         QStringLiteral("Não consegui colocar o foco no componente selecionado")},
        {{QStringLiteral("OLE ERROR 80045039")},
         linhas({"Erro No Parâmetro do Sistema!!", "Feche o Sistema abra-o de novo e vá em Parametro, ",
                 "E Escolha uma Voz Para a Leitura dos Dados, Contate o Suporte."})},
        {{QStringLiteral("80045077")}, vozAusente},
        {{QStringLiteral("80045039")},
         linhas({"Erro No Parâmetro do Sistema!!", "Feche o Sistema abra-o de novo e vá em Parâmetro, ",
                 "E Escolha uma Voz Para a Leitura dos Dados, Contate o Suporte."})},
        {{QStringLiteral("is not a valid date")}, QStringLiteral("Data Invalida !")},
        {{QStringLiteral("O sistema não pode encontrar o arquivo especificado"), QStringLiteral("No such file or directory")},
         QStringLiteral("O Sistema não Encontrou um Arquivo, Contate o Suporte")},
        {{QStringLiteral("unavailable database")}, QStringLiteral("Banco de Dados não Instalado, Contate o Suporte")},
        {{QStringLiteral("Disk structure invalido")}, instalacaoBD},
        {{QStringLiteral("unsupported on-disk structure")}, instalacaoBD},
        {{QStringLiteral("found 11.2, support 11.1")}, instalacaoBD},
        {{QStringLiteral("Cannot load vendor library")},
         QStringLiteral("Não Encontrado a DLL do Banco de Dados (fbclient), Contate o Suporte")},
        {{QStringLiteral("File is not a valid database"), QStringLiteral("is not a valid database")},
         QStringLiteral("Banco de Dados Não Encontrado, Contate o Suporte")},
        {{QStringLiteral("Disk structure invalid"), QStringLiteral("No possible location structure")}, instalacaoBD},
        {{QStringLiteral("Table unknown")}, QStringLiteral("Tabela não Existe, Contate o Suporte")},
        {{QStringLiteral("Column unknown")}, QStringLiteral("Coluna Inexistente na Tabela, Contate o Suporte")},
        {{QStringLiteral("is not a valid time")}, QStringLiteral("Hora Invalida !")},
        {{QStringLiteral("Valor Invalido")}, QStringLiteral("Valor Invalido!")},
        {{QStringLiteral("Este CPF/CGC não é válido")}, QStringLiteral("Este CPF/CGC não é válido")},
        {{QStringLiteral("Cannot perform this operation on an empty dataset")}, QStringLiteral("Sem Dados para excluir!")},
        {{QStringLiteral("Cannot perform this operation on a closed dataset")},
         QStringLiteral("Tabela do Banco de Dados Fechada ou Não está em Edição.")},
        {{QStringLiteral("Invalid input value")}, QStringLiteral("Informe o Campo Corretamente!")},
        {{QStringLiteral("Input value")}, QStringLiteral("Informe o Campo Corretamente!")},
        {{QStringLiteral("Erro ApplyUpdates")}, QStringLiteral("Erro ao Gravar no Banco de Dados!")},
        {{QStringLiteral("must have a value")}, QStringLiteral("É obrigatório o preenchimento do campo "),
         QStringLiteral("Atenção"), true, Recorte::EntreAspas, QStringLiteral(".")},
        {{QStringLiteral("field value required")}, QStringLiteral("Campo "), QStringLiteral("Atenção"), false,
         Recorte::AposColumn, QStringLiteral(" deve ser preenchido.")},
        // The engine's own words for a required column left empty.
        {{QStringLiteral("validation error for column")}, QStringLiteral("Campo "), QStringLiteral("Atenção"), false,
         Recorte::ColunaFirebird, QStringLiteral(" deve ser preenchido.")},
        // Whole numbers only: "1:30" typed for a count of hours.
        {{QStringLiteral("is not a valid integer value")}, QStringLiteral("O valor  "), QStringLiteral("Atenção"), true,
         Recorte::EntreAspas, QStringLiteral(" não é um número inteiro: informe só algarismos, sem \":\", vírgula ou ponto.")},
        {{QStringLiteral("is not a valid float")}, QStringLiteral("O valor  "), QStringLiteral("Atenção"), true,
         Recorte::EntreAspas, QStringLiteral(" não é válido.")},
        // A typed value refused with the row's caption (a plain text row over a whole number).
        {{QStringLiteral("aceita somente números inteiros")}, {}, QStringLiteral("Atenção"), false, Recorte::Proprio},
        {{QStringLiteral("Dataset not in edit or insert mode")}, QStringLiteral("Tabela Não está em modo de edição!")},
        {{QStringLiteral("Error creating cursor handle")}, QStringLiteral("Operação realizada com Sucesso !"),
         QStringLiteral("Parabéns")},
        {{QStringLiteral(" No current record")}, QStringLiteral("Nenhum Registro Atual !")},
        {{QStringLiteral("File Delete operation failed")}, QStringLiteral("Falha na Operação de Exclusão de Arquivo! !")},
        {{QStringLiteral("Cannot access file")}, QStringLiteral("Impossível Acessar Arquivo, Contate o Suporte.")},
        {{QStringLiteral("Access to table disabled because of previous error")},
         QStringLiteral("Acesso à Tabela desativado por causa de Erro Anterior!")},
        {{QStringLiteral("Insufficient memory for this operation")},
         QStringLiteral("Memória Insuficiente para esta Operação, Contate o Suporte.")},
        {{QStringLiteral("Insufficient disk space")}, QStringLiteral("Espaço em disco Insuficiente!")},
        {{QStringLiteral("Master table is open")}, QStringLiteral("Tabela Mestre Aberta!")},
        {{QStringLiteral("Key violation")}, QStringLiteral("Violação de Chave, Contate o Suporte.")},
        {{QStringLiteral("Invalid parameter")}, QStringLiteral("Parâmetro Inválido!!")},
        {{QStringLiteral("Invalid file name")}, QStringLiteral("Arquivo não existe, Contate o Suporte.")},
        {{QStringLiteral("Cannot open file")}, QStringLiteral("Impossível Abrir Arquivo, Contate o Suporte.")},
        {{QStringLiteral("Invalid table delete request")}, QStringLiteral("Pedido de Apagar inválido, Contate o Suporte.")},
        {{QStringLiteral("Not enough memory"), QStringLiteral("std::bad_alloc")}, QStringLiteral("Memória Insuficiente.")},
        {{QStringLiteral("Table is open")}, QStringLiteral("Tabela Está Aberta!")},
        {{QStringLiteral("Socket Error # 10061 Connection refused."),
          QStringLiteral("Unable to complete network request to host")},
         QStringLiteral("Erro de Conexão ao Banco de Dados, Contate o Suporte.")},
        {{QStringLiteral("Socket Error # 10060")}, QStringLiteral("Erro de Conexão, Contate o Suporte.")},
        {{QStringLiteral("Socket Error # 11001 Host not found.")}, QStringLiteral("Erro No Host!")},
        {{QStringLiteral("Unable to write to")}, QStringLiteral("Não Consegui Escrever no Arquivo!")},
        {{QStringLiteral("Bitmap image is not valid")}, fotoInvalida},
        {{QStringLiteral("portable network graphics")}, fotoInvalida, QStringLiteral("Atenção"), true},
    };
    return regras;
}

// True as soon as any fragment occurs anywhere in the text; a row with no fragments never matches.
bool casa(const Regra &r, const QString &erro)
{
    for (const QString &f : r.fragmentos)
        if (erro.contains(f, r.qualquerCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive))
            return true;
    return false;
}

// Example: for "'1:30' is not a valid integer value" a is 0 and b is 5, so mid(1, 4) gives 1:30.
// With only one quote the rest of the text after it is returned; with none, an empty string.
QString entreAspas(const QString &erro)
{
    const qsizetype a = erro.indexOf(QLatin1Char('\''));
    if (a < 0)
        return {};
    const qsizetype b = erro.indexOf(QLatin1Char('\''), a + 1);
    return b < 0 ? erro.mid(a + 1) : erro.mid(a + 1, b - a - 1);
}

// Takes what follows the first "column " up to the next comma, or to the end when there is none.
// The search is case-sensitive, so "Column" does not count; "x column NOME, y" gives "NOME".
QString aposColumn(const QString &erro)
{
    const QString marca = QStringLiteral("column ");
    const qsizetype a = erro.indexOf(marca);
    if (a < 0)
        return {};
    const qsizetype inicio = a + marca.size();
    const qsizetype virgula = erro.indexOf(QLatin1Char(','), inicio);
    return virgula < 0 ? erro.mid(inicio) : erro.mid(inicio, virgula - inicio);
}

// On the sample below, aposColumn stops at the comma, giving the quoted table and column pair; the
// part after the last dot is the quoted column, and dropping the quotes leaves FSMEMBRO.
QString colunaFirebird(const QString &erro)
{
    // validation error for column "CADMEMBRO"."FSMEMBRO", value "*** null ***"
    QString coluna = aposColumn(erro).trimmed();
    // The last dot is used, so only the final part of a dotted name survives; a name without a dot
    // is kept whole.
    const qsizetype ponto = coluna.lastIndexOf(QLatin1Char('.'));
    if (ponto >= 0)
        coluna = coluna.mid(ponto + 1);
    coluna.remove(QLatin1Char('"'));
    return coluna;
}

} // namespace

namespace ApeErro {

Mensagem mensagem(const QString &erro, Origem origem)
{
    // Rows are tried in table order; the fallbacks below run only when none matches.
    for (const Regra &r : tabela()) {
        if (!casa(r, erro))
            continue;
        switch (r.recorte) {
        case Recorte::Nenhum: return {r.mensagem, r.titulo};
        case Recorte::EntreAspas: return {r.mensagem + entreAspas(erro) + r.sufixo, r.titulo};
        case Recorte::AposColumn: return {r.mensagem + aposColumn(erro) + r.sufixo, r.titulo};
        case Recorte::ColunaFirebird: return {r.mensagem + colunaFirebird(erro) + r.sufixo, r.titulo};
        // The row's fragment only selects it; the full error text is shown under the row's
        // caption.
        case Recorte::Proprio: return {erro, r.titulo};
        }
    }
    // Compares the first 27 characters, the length of that phrase, so only a text that begins with
    // it counts.
    if (erro.left(27) == QLatin1String("Access violation at address"))
        return {QStringLiteral("Ocorreu erro de Violação de Acesso."), QStringLiteral("Atenção")};
    // Program errors already carry wording meant for the user, so they are shown unchanged.
    if (origem == Origem::Programa)
        return {erro, QStringLiteral("Atenção")};
    // Anything else is shown after a fixed prefix and a line break, upper-cased: "foo" becomes
    // "Ocorreu o seguinte erro: ", CR, "FOO".
    return {QStringLiteral("Ocorreu o seguinte erro: ") + CR + erro.toUpper(), QStringLiteral("Atenção")};
}

Origem origem(const std::exception &erro)
{
    // The DbError test runs first, so a DbError with a nonzero code is Motor whatever else it
    // derives from; one with code 0 falls through to the Error test.
    if (const auto *db = dynamic_cast<const DbError *>(&erro); db && db->gdsCode() != 0)
        return Origem::Motor;
    // Error types are program errors; every other exception, such as std::bad_alloc, is treated as
    // coming from the engine.
    return dynamic_cast<const Error *>(&erro) ? Origem::Programa : Origem::Motor;
}

namespace {
void mostrar(const Mensagem &m)
{
    // A warning dialog with a single Ok button, which is also the default.
    DialogLayer::instance().message(m.titulo, m.texto, DialogLayer::Icon::Warning, DialogLayer::Ok, DialogLayer::Ok);
}
} // namespace

void ApeErroException(const std::exception &erro)
{
    // SilentAbort ends an operation without any dialog.
    if (dynamic_cast<const SilentAbort *>(&erro))
        return;
    const auto *proprio = dynamic_cast<const Error *>(&erro);
    // For the program's Error type the text comes from text(); for other exceptions, from what()
    // read as UTF-8.
    mostrar(mensagem(proprio ? proprio->text() : QString::fromUtf8(erro.what()), origem(erro)));
}

// Something thrown from outside that says nothing of itself.
void erroDesconhecido() { mostrar(mensagem(QStringLiteral("Erro desconhecido"), Origem::Motor)); }

// After this, each exception handed to ErrorReport is shown through ApeErroException, so
// SilentAbort stays silent there too.
void instalar() { ErrorReport::setHandler([](const std::exception &e) { ApeErroException(e); }); }

} // namespace ApeErro

// The application error handler: the text table, its precedence and fallbacks, and that a failure in any
// slot or event handler reaches it instead of ending the program; the program's language whatever the desktop's.
#include "Fixture.h"
#include "core/ApeErro.h"
#include "core/Aplicacao.h"
#include "platform/Error.h"
#include "platform/ui/ErrorReport.h"

#include <QDate>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
// Carriage return, the line separator the handler puts inside its composed texts.
const QString CR(QChar(13));

// The handler of last resort, reached by an exception that unwinds through Qt's own event delivery: Qt is
// built without exception cleanups, so its copy of the event and the guards it held are never freed. The
// program's slots catch their failures before that; these cases cross Qt on purpose, and the leak checker
// is told to look away from what they allocate while they last.
struct AtravessaQt
{
#if defined(__SANITIZE_ADDRESS__)
    // While this member lives, LeakSanitizer does not report the allocations made, covering the
    // whole test that holds it.
    __lsan::ScopedDisabler semVerificar;
#endif
};

class ThrowingWidget : public QWidget
{
protected:
    // The throw comes from an event handler, not a slot. The handler maps the "Column unknown"
    // message, carrying a second line, to the column text.
    void keyPressEvent(QKeyEvent *) override { throw Error(QStringLiteral("Column unknown\nFSXYZ")); }
};
} // namespace

class TestErroHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void table_data()
    {
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        // The text holds both "Table unknown" and "Column unknown", and the table entry is chosen.
        // The table is searched in order and its earliest matching row decides.
        QTest::newRow("earlier row wins") << "Dynamic SQL Error\n-Table unknown\n-Column unknown"
                                          << "Tabela não Existe, Contate o Suporte" << "Atenção";
        // A driver-prefixed text and the engine's own wording of a unique-key violation both reach
        // the same message.
        QTest::newRow("driver unique key") << "[FireDAC][Phys][FB]violation of PRIMARY or UNIQUE KEY constraint"
                                           << "Já existe um registro com esse código, " + CR +
                                                  "ou é um campo único, contate o suporte"
                                           << "Atenção";
        QTest::newRow("engine unique key") << "violation of PRIMARY or UNIQUE KEY constraint \"PK_CADMEMBRO\" on table \"CADMEMBRO\""
                                           << "Já existe um registro com esse código, " + CR +
                                                  "ou é um campo único, contate o suporte"
                                           << "Atenção";
        QTest::newRow("key violation alone") << "Key violation." << "Violação de Chave, Contate o Suporte." << "Atenção";
        QTest::newRow("unavailable anywhere") << "connection lost: unavailable database"
                                              << "Banco de Dados não Instalado, Contate o Suporte" << "Atenção";
        QTest::newRow("required field") << "Field 'FSMEMBRO' must have a value"
                                        << "É obrigatório o preenchimento do campo FSMEMBRO." << "Atenção";
        // Matching ignores case here, and the field name is taken from between the quotes: 'X'
        // becomes "campo X.".
        QTest::newRow("required field any case") << "FIELD 'X' MUST HAVE A VALUE"
                                                 << "É obrigatório o preenchimento do campo X." << "Atenção";
        QTest::newRow("field value required") << "field value required for column NOME, in table"
                                              << "Campo NOME deve ser preenchido." << "Atenção";
        QTest::newRow("engine not null") << "validation error for column \"CADMEMBRO\".\"FSMEMBRO\", value \"*** null ***\""
                                         << "Campo FSMEMBRO deve ser preenchido." << "Atenção";
        // The refused value is put in after "O valor" with two spaces, exactly as expected here.
        QTest::newRow("not a number") << "'12,3x' is not a valid float" << "O valor  12,3x não é válido." << "Atenção";
        // This row maps the error to a success message under the caption "Parabéns".
        QTest::newRow("cursor handle") << "Error creating cursor handle" << "Operação realizada com Sucesso !" << "Parabéns";
        QTest::newRow("leading blank caption") << "Operação requer elevação" << "Execute o Sistema como Administrador !"
                                               << " Contate o Suporte";
        QTest::newRow("media caption") << "INTERFACE NOT SUPPORTED" << "Erro no Media Player, Contate o Suporte!"
                                       << "Atenção Contate o Suporte";
        QTest::newRow("folder") << "UNABLE TO CREATE DIRECTORY /x" << "Não foi possivel Criar alguma Pasta do Sistema !"
                                << " Contate o Suporte";
        // Not every row matches regardless of case: a lowercase "not found" falls through to the
        // fallback, which upper-cases the whole text.
        QTest::newRow("case sensitive") << "not found" << "Ocorreu o seguinte erro: " + CR + "NOT FOUND" << "Atenção";
        // A text the table does not know but written in Portuguese comes back unchanged under
        // "Atenção", not behind the fallback prefix.
        QTest::newRow("own text") << "Este CPF/CGC não é válido" << "Este CPF/CGC não é válido" << "Atenção";
        QTest::newRow("refused whole number, as worded")
            << "O campo \"Total de Horas\" aceita somente números inteiros: \"3h\" não é válido."
            << "O campo \"Total de Horas\" aceita somente números inteiros: \"3h\" não é válido." << "Atenção";
        QTest::newRow("png any case") << "Not a PORTABLE Network Graphics file"
                                      << "Falha na operação de Inserir Foto." + CR + "Foto Corrompida, ou Inválida." + CR +
                                             "Contate o Suporte."
                                      << "Atenção";
        QTest::newRow("empty dataset") << "Cannot perform this operation on an empty dataset" << "Sem Dados para excluir!"
                                       << "Atenção";
        QTest::newRow("date") << "'31/02/2024' is not a valid date" << "Data Invalida !" << "Atenção";
        QTest::newRow("missing file") << "I/O error during \"open\" operation for file \"/x\"\n-No such file or directory"
                                      << "O Sistema não Encontrou um Arquivo, Contate o Suporte" << "Atenção";
        const QString discoCheio = "Não há espaço livre no disco para gravar os dados: nada foi gravado." + CR +
                                   "Libere espaço no disco e tente de novo.";
        QTest::newRow("full disk") << "I/O error during \"write\" operation for file \"/x/IGREJA.FDB\"\n"
                                      "-Error while trying to write to file\n-No space left on device"
                                   << discoCheio << "Atenção";
        // The disk-full row matches the phrase on its own and in capitals, with or without the
        // surrounding I/O error lines.
        QTest::newRow("full disk upper-cased") << "NO SPACE LEFT ON DEVICE" << discoCheio << "Atenção";
        const QString alterado = "Este registro foi alterado ou excluído por outro usuário depois que você o abriu: "
                                 "nada foi gravado." + CR + "Recarregue o registro (feche e abra a tela) e faça a alteração de novo.";
        // Update conflicts, lock conflicts, lock time-outs and the data layer's own "changed or
        // deleted" texts all share one message telling the user to reload.
        QTest::newRow("update conflict") << "deadlock\n-update conflicts with concurrent update\n"
                                            "-concurrent transaction number is 1234"
                                         << alterado << "Atenção";
        QTest::newRow("lock conflict") << "lock conflict on no wait transaction\n-deadlock" << alterado << "Atenção";
        QTest::newRow("lock time-out") << "lock time-out on wait transaction\n-deadlock" << alterado << "Atenção";
        QTest::newRow("row changed since read") << "O registro foi alterado ou excluído por outro usuário depois que você o abriu."
                                                << alterado << "Atenção";
        QTest::newRow("row deleted before delete") << "O registro já foi apagado ou alterado por outro usuário: a exclusão atingiu 0 linhas em vez de 1"
                                                   << alterado << "Atenção";
        QTest::newRow("access violation") << "Access violation at address 0040 in module x"
                                          << "Ocorreu erro de Violação de Acesso." << "Atenção";
        // The access-violation row only matches at the start of the text. Elsewhere in the text it
        // falls through to the upper-cased fallback.
        QTest::newRow("access violation not at start") << "x Access violation at address"
                                                       << "Ocorreu o seguinte erro: " + CR + "X ACCESS VIOLATION AT ADDRESS"
                                                       << "Atenção";
        // The fallback keeps a bare \r inside the text and upper-cases all of it, after the
        // "Ocorreu o seguinte erro:" line and a CR.
        QTest::newRow("fallback upper-cased") << "Erro ao Apagar Retiro:\rfalhou"
                                              << "Ocorreu o seguinte erro: " + CR + "ERRO AO APAGAR RETIRO:\rFALHOU"
                                              << "Atenção";
    }
    void table()
    {
        QFETCH(QString, erro);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        // mensagem is called directly, so the table is checked without any dialog being raised.
        const ApeErro::Mensagem m = ApeErro::mensagem(erro);
        QCOMPARE(m.texto, texto);
        QCOMPARE(m.titulo, titulo);
    }

    // A text no row knows: the program's own words reach the user as written, the engine's and a library's
    // behind "Ocorreu o seguinte erro:" in capitals.
    void unknownTextByOrigin_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("texto");
        const QString valor = "\"abc\" não é um valor válido." + CR + "Digite o valor só com os algarismos de 0 a 9, como em 1.234,56.";
        QTest::newRow("amount refusal") << 0 << valor << valor;
        const QString copia = "Não foi possível copiar a Foto para /home/ana/Igreja001/Fotos/Foto.jpg";
        QTest::newRow("photo copy, path kept") << 0 << copia << copia;
        const QString incluido = "Este registro já foi gravado em outro computador enquanto era incluído aqui.";
        QTest::newRow("concurrent insert") << 0 << incluido << incluido;
        QTest::newRow("database layer's own words") << 1 << "Consulta sem comando SQL" << "Consulta sem comando SQL";
        QTest::newRow("engine") << 2 << "arithmetic exception, numeric overflow"
                                << "Ocorreu o seguinte erro: " + CR + "ARITHMETIC EXCEPTION, NUMERIC OVERFLOW";
        QTest::newRow("library") << 3 << "basic_string::_M_create"
                                 << "Ocorreu o seguinte erro: " + CR + "BASIC_STRING::_M_CREATE";
        QTest::newRow("a row still wins") << 0 << "Dynamic SQL Error\n-Table unknown" << "Tabela não Existe, Contate o Suporte";
    }
    void unknownTextByOrigin()
    {
        QFETCH(int, tipo);
        QFETCH(QString, erro);
        QFETCH(QString, texto);
        ScriptedDialogs dialogs;
        // The exception type decides the fallback. An Error and a DbError without codes show their
        // own words. A DbError with engine codes, or a std exception, get the upper-cased "Ocorreu
        // o seguinte erro:" form.
        switch (tipo) {
        case 0: ApeErro::ApeErroException(Error(erro)); break;
        case 1: ApeErro::ApeErroException(DbError(erro)); break;
        case 2: ApeErro::ApeErroException(DbError(erro, 335544321, -802)); break;
        default: ApeErro::ApeErroException(std::runtime_error(erro.toStdString())); break;
        }
        // Each case must raise exactly one box, always captioned "Atenção".
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, texto);
        QCOMPARE(dialogs.requests[0].caption, QString("Atenção"));
    }

    void showsOneWarningBox()
    {
        ScriptedDialogs dialogs;
        ApeErro::ApeErroException(Error("Table unknown"));
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].caption, QString("Atenção"));
        QCOMPARE(dialogs.requests[0].text, QString("Tabela não Existe, Contate o Suporte"));
        QCOMPARE(dialogs.requests[0].icon, DialogLayer::Icon::Warning);
        // The box is a warning with only an Ok button.
        QCOMPARE(dialogs.requests[0].buttons, int(DialogLayer::Ok));
    }

    void silentAbortShowsNothing()
    {
        [[maybe_unused]] AtravessaQt qt;
        ScriptedDialogs dialogs;
        // SilentAbort shows nothing, whether passed to the handler directly or thrown from a slot
        // through Qt.
        ApeErro::ApeErroException(SilentAbort());
        QPushButton b;
        connect(&b, &QPushButton::clicked, [] { throw SilentAbort(); });
        b.show();
        QTest::mouseClick(&b, Qt::LeftButton);
        QVERIFY(dialogs.requests.isEmpty());
    }

    void exceptionInASlotReachesTheHandler()
    {
        [[maybe_unused]] AtravessaQt qt;
        ScriptedDialogs dialogs;
        QPushButton b;
        bool after = false;
        connect(&b, &QPushButton::clicked, [] { throw Error("Cannot perform this operation on a closed dataset"); });
        b.show();
        QTest::mouseClick(&b, Qt::LeftButton);
        // This line runs only if mouseClick returned, showing that the throw in the slot did not
        // end the program.
        after = true; // the program goes on
        QVERIFY(after);
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QString("Tabela do Banco de Dados Fechada ou Não está em Edição."));
    }

    void exceptionInAnEventHandlerReachesTheHandler()
    {
        [[maybe_unused]] AtravessaQt qt;
        ScriptedDialogs dialogs;
        ThrowingWidget w;
        w.show();
        QTest::keyClick(&w, Qt::Key_A);
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QString("Coluna Inexistente na Tabela, Contate o Suporte"));
    }

    void exceptionInATimerReachesTheHandler()
    {
        ScriptedDialogs dialogs;
        QTimer::singleShot(0, [] { throw std::runtime_error("Insufficient disk space"); });
        // QTRY_COMPARE keeps the event loop running until the zero-delay timer has fired and its
        // throw has been handled.
        QTRY_COMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QString("Espaço em disco Insuficiente!"));
        // and the loop still runs
        bool ran = false;
        // A second timer firing proves the event loop survived the exception.
        QTimer::singleShot(0, [&] { ran = true; });
        QTRY_VERIFY(ran);
    }

    void somethingThatIsNotAnExceptionStillShowsABox()
    {
        [[maybe_unused]] AtravessaQt qt;
        ScriptedDialogs dialogs;
        QPushButton b;
        // A thrown int is no exception class at all, yet it still reaches the handler and gets the
        // generic fallback box.
        connect(&b, &QPushButton::clicked, [] { throw 42; });
        b.show();
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(dialogs.requests.size(), 1);
        QVERIFY(dialogs.requests[0].text.startsWith("Ocorreu o seguinte erro: "));
    }

    // The desktop says English (main below); the program speaks Brazilian Portuguese anyway.
    void qtDialogsAreInPortuguese_data()
    {
        QTest::addColumn<QString>("contexto");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("button") << "QPlatformTheme" << "Cancel" << "Cancelar";
        QTest::newRow("file dialog") << "QFileDialog" << "&Open" << "&Abrir";
        QTest::newRow("print dialog") << "QPrintDialog" << "Print" << "Imprimir";
    }
    void qtDialogsAreInPortuguese()
    {
        QFETCH(QString, contexto);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        // Aplicacao is built after main sets an English locale, so these Portuguese strings must
        // come from the program's own setup, not the desktop's.
        QCOMPARE(QCoreApplication::translate(qPrintable(contexto), qPrintable(texto)), esperado);
    }

    void datesAndNumbersAreBrazilian_data()
    {
        QTest::addColumn<QString>("obtido");
        QTest::addColumn<QString>("esperado");
        // The default QLocale is read once the application exists, so it reflects the program's
        // locale and not the English environment.
        const QLocale l;
        QTest::newRow("month") << l.toString(QDate(2025, 3, 8), "d 'de' MMMM") << "8 de março";
        QTest::newRow("weekday") << l.toString(QDate(2025, 3, 8), "dddd") << "sábado";
        QTest::newRow("short date") << l.toString(QDate(2025, 3, 8), QLocale::ShortFormat) << "08/03/2025";
        QTest::newRow("number") << l.toString(1234.5, 'f', 2) << "1.234,50";
        QTest::newRow("currency") << l.toCurrencyString(1234.5) << "R$ 1.234,50";
    }
    void datesAndNumbersAreBrazilian()
    {
        QFETCH(QString, obtido);
        QFETCH(QString, esperado);
        QCOMPARE(obtido, esperado);
    }

    void widgetReportsGoToTheHandler()
    {
        ScriptedDialogs dialogs;
        // ErrorReport::report uses the same table: the edit-mode text comes back translated, as
        // from a thrown exception.
        ErrorReport::report(Error("Dataset not in edit or insert mode"));
        QCOMPARE(dialogs.requests.size(), 1);
        QCOMPARE(dialogs.requests[0].text, QString("Tabela Não está em modo de edição!"));
    }
};

int main(int argc, char **argv)
{
    // Both variables are set before Aplicacao is built, so the desktop the program sees is
    // English.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    Aplicacao app(argc, argv);
    TestErroHandler t;
    return QTest::qExec(&t, argc, argv);
}
#include "TestErroHandler.moc"
